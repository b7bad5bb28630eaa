#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: each stage runs even when one before it
# failed, and the failures are listed at the end (non-zero exit if any).
#   --quick  builds and runs the unit and widgets tiers only: the loop while coding.
set -uo pipefail
cd "$(dirname "$0")/.."

quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "uso: bash scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

failed=()
timings=()
stage() {
  local name=$1; shift
  echo "=== $name"
  local start=$SECONDS
  "$@"
  local status=$?
  timings+=("$(printf '%-10s %4d s' "$name" $((SECONDS - start)))")
  [ $status -eq 0 ] || failed+=("$name (exit $status)")
  return $status
}

ctest_all() { ctest --test-dir build --output-on-failure -j2 "$@"; }

# Without the packages nothing else can run.
stage deps bash scripts/deps.sh || { echo "test: the packages could not be installed" >&2; exit 1; }

if [ $quick -eq 1 ]; then
  stage build bash scripts/build.sh --target tests_unit tests_widgets &&
    stage tests ctest_all -L '^(unit|widgets)$'
else
  # The soak tier runs once, under the sanitizers (scripts/sanitize.sh).
  stage build bash scripts/build.sh && stage tests ctest_all -LE '^soak$'
  stage analyze bash scripts/analyze.sh
  stage fuzz bash scripts/fuzz.sh
  stage sanitize bash scripts/sanitize.sh
  stage tsan bash scripts/tsan.sh
fi

echo "=== times"
printf '%s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test: every stage passed"
