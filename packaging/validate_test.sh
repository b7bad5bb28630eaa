#!/usr/bin/env bash
# Runs one of Debian's checkers on what make_deb.sh built into OUT. Any finding fails, save the
# explained ones below; the checker's full output is shown either way.
# Usage: validate_test.sh lintian|appstream|desktop|mime OUT [lintian tags to leave out]
set -euo pipefail
tool=$1
out=$2
debs=("$out"/tavrel_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package in $out" >&2; exit 1; }

explained='^$'
case "$tool" in
  lintian)
    # Every level, the pedantic and experimental ones too.
    args=(-I -E --pedantic)
    [ "$(id -u)" -eq 0 ] && args+=(--allow-root)
    [ -n "${3:-}" ] && args+=(--suppress-tags "$3")
    report=$(lintian "${args[@]}" "${debs[0]}" 2>&1) || true
    ;;
  appstream)
    # The id keeps the capital of the desktop file's name (reverse DNS, like org.gnome.Nautilus);
    # AppStream allows it and only its pedantic style hint asks for lower case.
    explained='cid-contains-uppercase-letter org\.example\.Tavrel$|^org\.example\.Tavrel\.metainfo\.xml$|Validation was successful'
    # Offline: the screenshot's address is not fetched.
    report=$(appstreamcli validate-tree --pedantic --no-net "$out/root" 2>&1) || { echo "$report"; echo "FAIL: appstreamcli rejects the metadata" >&2; exit 1; }
    ;;
  desktop)
    entry=$out/root/usr/share/applications/org.example.Tavrel.desktop
    report=$(desktop-file-validate "$entry" 2>&1) \
      || { echo "$report"; echo "FAIL: desktop-file-validate rejects the entry" >&2; exit 1; }
    # A file manager hands the entry one file, of the type the package defines.
    grep -qx 'Exec=tavrel %f' "$entry" || { echo "FAIL: the entry's Exec takes no file" >&2; exit 1; }
    grep -qx 'MimeType=application/x-tavrel-ifs;' "$entry" || { echo "FAIL: the entry declares no IFS type" >&2; exit 1; }
    ;;
  mime)
    package=$out/root/usr/share/mime/packages/org.example.Tavrel.xml
    [ -s "$package" ] || { echo "FAIL: the package installs no MIME package" >&2; exit 1; }
    schema=$(dirname "$0")/shared-mime-info.rng
    # The schema is checked on Debian's own database first, so that a fault of its own shows.
    xmllint --noout --relaxng "$schema" /usr/share/mime/packages/freedesktop.org.xml \
      || { echo "FAIL: the schema rejects Debian's freedesktop.org.xml" >&2; exit 1; }
    report=$(xmllint --noout --relaxng "$schema" "$package" 2>&1) \
      || { echo "$report"; echo "FAIL: xmllint rejects the MIME package" >&2; exit 1; }
    # The database built from it alone gives .ifs files the type the desktop entry opens.
    db=$(mktemp -d)
    trap 'rm -rf "$db"' EXIT
    mkdir -p "$db/packages"
    cp "$package" "$db/packages/"
    update-mime-database "$db" >/dev/null 2>&1 || { echo "FAIL: update-mime-database rejects the package" >&2; exit 1; }
    grep -qx '50:application/x-tavrel-ifs:\*\.ifs' "$db/globs2" \
      || { cat "$db/globs2"; echo "FAIL: *.ifs is not application/x-tavrel-ifs" >&2; exit 1; }
    report=""
    ;;
  *) echo "unknown checker '$tool'" >&2; exit 2 ;;
esac

[ -n "$report" ] && echo "$report"
unexplained=$(grep -Ev "$explained" <<<"$report" | grep -v '^[[:space:]]*$' || true)
if [ -n "$unexplained" ]; then
  echo "FAIL: $tool reports:" >&2
  echo "$unexplained" >&2
  exit 1
fi
echo "$tool: nothing to report on $(basename "${debs[0]}")"
