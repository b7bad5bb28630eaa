#!/usr/bin/env bash
# The two programs on a plain terminal: an environment with nothing but PATH and HOME (no display,
# no XDG_RUNTIME_DIR), as a user's shell script may run them.
# Usage: cli_test.sh window TAVREL VERSION
#        cli_test.sh render TAVREL_RENDER
#        cli_test.sh language TAVREL TAVREL_RENDER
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
  language)
    tavrel=$(readlink -f "$2")
    render=$(readlink -f "$3")
    english=(LANGUAGE=en LANG=en_US.UTF-8)
    # English settings: English help, progress lines and messages from both programs.
    run "${english[@]}" -- "$tavrel" --help
    [ "$rc" -eq 0 ] && [ "$(cat "$work/out")" = "Usage: tavrel [--help | --version] [FILE]: opens the window that draws the fractal of affine maps of the plane (1 to 100), and opens FILE in it (.ifs, .flame or .png with the maps)" ] \
      || fail "tavrel --help in English printed: $(cat "$work/out")"
    run "${english[@]}" -- "$render" --help
    [ "$rc" -eq 0 ] && grep -q '^Usage: tavrel-render \[OPTIONS\] FILE.bmp$' "$work/out" && grep -q '^Random algorithm' "$work/out" \
      && grep -q 'with L up to [0-9]' "$work/out" || fail "tavrel-render --help in English printed: $(cat "$work/out")"
    grep -q 'Uso\|passi\|trasformazioni' "$work/out" && fail "tavrel-render --help in English has Italian: $(cat "$work/out")"
    run "${english[@]}" -- "$render" --steps 2 figura.bmp
    [ "$rc" -eq 0 ] && [ "$(wc -l <"$work/out")" -eq 2 ] && ! grep -Evq '^step [12]: [0-9]+ points$' "$work/out" \
      || fail "tavrel-render in English printed: $(cat "$work/out")"
    run "${english[@]}" -- "$render" --ifs manca.ifs figura.bmp
    [ "$rc" -eq 2 ] && [ "$(cat "$work/err")" = "tavrel-render: manca.ifs: cannot be read: the file does not exist." ] \
      || fail "a missing IFS file in English: status $rc, stderr: $(cat "$work/err")"
    run "${english[@]}" -- "$render" --list-examples
    grep -qx 'felce-barnsley         4  Barnsley fern' "$work/out" || fail "--list-examples in English: $(cat "$work/out")"
    # Italian settings, the C locale (whatever LANGUAGE says, as gettext has it) and none at all:
    # the texts as written.
    for vars in "LANG=it_IT.UTF-8" "LANGUAGE=it:en LANG=en_US.UTF-8" "LC_ALL=C LANGUAGE=en LANG=en_US.UTF-8" \
                "LC_MESSAGES=POSIX LANGUAGE=en" "LANG=C.UTF-8 LANGUAGE=en" ""; do
      # shellcheck disable=SC2086
      run $vars -- "$tavrel" --help
      grep -q '^Uso: tavrel \[--help | --version\] \[FILE\]: apre la finestra' "$work/out" || fail "tavrel --help ($vars) printed: $(cat "$work/out")"
      # shellcheck disable=SC2086
      run $vars -- "$render" --help
      grep -q '^Uso: tavrel-render \[OPZIONI\] FILE.bmp$' "$work/out" && grep -q '^Algoritmo casuale' "$work/out" \
        || fail "tavrel-render --help ($vars) printed: $(head -3 "$work/out")"
      # shellcheck disable=SC2086
      run $vars -- "$render" --ifs manca.ifs figura.bmp
      [ "$(cat "$work/err")" = "tavrel-render: manca.ifs: lettura impossibile: il file non esiste." ] \
        || fail "a missing IFS file ($vars): $(cat "$work/err")"
    done
    ;;
  *) fail "unknown case '$1'" ;;
esac
echo "ok: $1"
