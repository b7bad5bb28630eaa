#!/usr/bin/env bash
# Runs one of Debian's checkers on what make_deb.sh built into OUT. Any finding fails, save the
# explained ones below; the checker's full output is shown either way.
# Usage: validate_test.sh lintian|appstream|desktop OUT [lintian tags to leave out]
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
    report=$(desktop-file-validate "$out/root/usr/share/applications/org.example.Tavrel.desktop" 2>&1) \
      || { echo "$report"; echo "FAIL: desktop-file-validate rejects the entry" >&2; exit 1; }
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
