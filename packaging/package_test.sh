#!/usr/bin/env bash
# Checks the .deb that make_deb.sh built and unpacked into OUT, and runs tavrel-render from there.
# Usage: package_test.sh OUT
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

debs=("$out"/tavrel_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package in $out"
root=$out/root

depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6gui6*) ;;
  *) fail "Depends does not name Qt's libraries: '$depends'" ;;
esac

for f in usr/bin/tavrel usr/bin/tavrel-render \
         usr/share/applications/org.example.Tavrel.desktop \
         usr/share/metainfo/org.example.Tavrel.metainfo.xml \
         usr/share/doc/tavrel/copyright usr/share/doc/tavrel/changelog.gz \
         usr/share/icons/hicolor/16x16/apps/tavrel.png \
         usr/share/icons/hicolor/32x32/apps/tavrel.png \
         usr/share/icons/hicolor/scalable/apps/tavrel.svg \
         usr/share/man/man1/tavrel.1.gz usr/share/man/man1/tavrel-render.1.gz \
         usr/share/mime/packages/org.example.Tavrel.xml \
         usr/share/help/en/tavrel/manual/index.md usr/share/help/en/tavrel/manual/windows.md; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done
grep -qx 'Exec=tavrel %f' "$root/usr/share/applications/org.example.Tavrel.desktop" || fail "the desktop entry does not start tavrel"

# The package's version, its changelog's latest entry and the metadata's latest release agree.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/tavrel/changelog.gz" | sed -n 1p)
[ "$changelog" = "tavrel ($version) unstable; urgency=medium" ] || fail "changelog starts with '$changelog', package is $version"
release=$(grep -o -m 1 '<release version="[^"]*"' "$root/usr/share/metainfo/org.example.Tavrel.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "metainfo's latest release is '$release', package is $version"
# The same licence in the copyright file and in the metadata.
grep -qx 'License: GPL-3+' "$root/usr/share/doc/tavrel/copyright" || fail "copyright names no GPL-3+ licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/org.example.Tavrel.metainfo.xml" \
  || fail "metainfo names another licence"
zcat "$root/usr/share/man/man1/tavrel-render.1.gz" | grep -q '^\.TH TAVREL-RENDER 1' || fail "tavrel-render.1.gz is no manual page"

# Little-endian unsigned field of a file: offset, size in bytes.
field() { od -An -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }
# Signed 32-bit field.
field_s32() { od -An -t d4 -j "$2" -N 4 --endian=little "$1" | tr -d ' '; }

for size in 16 32; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/tavrel.png
  [ "$(head -c 8 "$png" | od -An -t x1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is no PNG"
  w=$(od -An -t u1 -j 16 -N 4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  [ "$w" = "$size" ] || fail "${size}x${size} icon is $w pixels wide"
done

out=$work/sierpinski.bmp
if ! "$root/usr/bin/tavrel-render" --steps 4 "$out" >"$work/stdout" 2>"$work/stderr"; then
  cat "$work/stderr" >&2
  fail "tavrel-render from the package failed"
fi
expected=$'passo 1: 1323 punti\npasso 2: 3969 punti\npasso 3: 4612 punti\npasso 4: 3916 punti'
[ "$(cat "$work/stdout")" = "$expected" ] || fail "unexpected counts: $(cat "$work/stdout")"

[ "$(head -c 2 "$out")" = BM ] || fail "the output is no BMP"
[ "$(field "$out" 2 4)" = "$(stat -c %s "$out")" ] || fail "the BMP's size field disagrees with the file"
width=$(field_s32 "$out" 18)
height=$(field_s32 "$out" 22)
[ "$width" = 501 ] && [ "${height#-}" = 501 ] || fail "the BMP is ${width} x ${height}, not 501 x 501"
echo "package $(basename "$deb"): Depends: $depends; tavrel-render wrote a 501 x 501 BMP"
