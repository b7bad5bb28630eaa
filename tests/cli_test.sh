#!/usr/bin/env bash
# The two programs on a plain terminal: an environment with nothing but PATH and HOME (no display,
# no XDG_RUNTIME_DIR), as a user's shell script may run them.
# Usage: cli_test.sh window TAVREL VERSION
#        cli_test.sh render TAVREL_RENDER
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run [VAR=value...] -- PROGRAM ARGS: status in $rc, output in $work/out and $work/err.
run() {
  local vars=()
  # A sanitizer build's settings (suppressions, halt on error) are the test's, not the user's.
  for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!v:-}" ] && vars+=("$v=${!v}"); done
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  rc=0
  (cd "$work" && timeout 60 env -i PATH=/usr/bin:/bin HOME="$work" "${vars[@]}" "$@") >"$work/out" 2>"$work/err" || rc=$?
}

case "$1" in
  window)
    tavrel=$(readlink -f "$2")
    version=$3
    # The first of the two wins; anything else on the line is ignored as always.
    for args in "--version" "pippo --version --help" "--help" "-x --help --version"; do
      # shellcheck disable=SC2086
      run -- "$tavrel" $args
      [ "$rc" -eq 0 ] || fail "tavrel $args: status $rc, stderr: $(cat "$work/err")"
      [ ! -s "$work/err" ] || fail "tavrel $args wrote to stderr: $(cat "$work/err")"
      case "$args" in
        *--version*--help*|--version) [ "$(cat "$work/out")" = "tavrel $version" ] || fail "tavrel $args printed: $(cat "$work/out")" ;;
        *)
          [ "$(wc -l <"$work/out")" -eq 1 ] || fail "tavrel $args printed more than one line: $(cat "$work/out")"
          grep -q '^Uso: tavrel \[--help | --version\]' "$work/out" || fail "tavrel $args printed: $(cat "$work/out")"
          # The figure has 1 to 100 maps, not three.
          grep -q 'trasformazioni affini del piano (da 1 a 100)' "$work/out" || fail "tavrel $args printed: $(cat "$work/out")" ;;
      esac
    done
    ;;
  render)
    render=$(readlink -f "$2")
    steps='^passo [1-3]: [0-9]+ punti$'
    # Qt asked to be talkative about its plugins and logging must stay just as quiet.
    for vars in "" "QT_DEBUG_PLUGINS=1 QT_LOGGING_RULES=*.debug=true"; do
      rm -f "$work/figura.bmp"
      # shellcheck disable=SC2086
      run $vars -- "$render" --steps 3 figura.bmp
      [ "$rc" -eq 0 ] || fail "tavrel-render ($vars): status $rc, stderr: $(cat "$work/err")"
      [ ! -s "$work/err" ] || fail "tavrel-render ($vars) wrote to stderr: $(head -c 2000 "$work/err")"
      [ "$(wc -l <"$work/out")" -eq 3 ] && ! grep -Evq "$steps" "$work/out" \
        || fail "tavrel-render ($vars) printed other lines: $(head -c 2000 "$work/out")"
      [ "$(head -c 2 "$work/figura.bmp")" = BM ] || fail "tavrel-render ($vars) wrote no BMP"
    done
    # A save that cannot happen still reaches the user, once, as the program's own message.
    run -- "$render" --steps 1 "$work/manca/figura.bmp"
    [ "$rc" -eq 1 ] || fail "an unwritable output gave status $rc"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^tavrel-render: .*manca/figura\.bmp' "$work/err" \
      || fail "an unwritable output printed: $(cat "$work/err")"
    grep -Evq "$steps" "$work/out" && fail "tavrel-render printed other lines: $(cat "$work/out")"
    # The examples, one a line: name, count of maps, Italian name; nothing else, and no display.
    run -- "$render" --list-examples
    [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] || fail "--list-examples: status $rc, stderr: $(cat "$work/err")"
    grep -Evq '^[a-z-]+ +[1-9][0-9]*  [^ ].*$' "$work/out" && fail "--list-examples printed: $(cat "$work/out")"
    grep -qx 'felce-barnsley         4  Felce di Barnsley' "$work/out" \
      || fail "--list-examples has no four-map fern: $(cat "$work/out")"
    ;;
  *) fail "unknown case '$1'" ;;
esac
echo "ok: $1"
