#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang) into build-fuzz/ and runs each for a bounded time,
# from the seeds in fuzz/corpus/<target>/. New inputs go to a temporary folder; a crash or a
# failed check stops with non-zero and leaves the input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target a core: each fuzzer runs on one thread.
run_target() {
  local target=$1
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="build-fuzz/artifacts/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  mkdir "$work/$target"
  ./build-fuzz/"$target"_fuzz "${options[@]}" "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1
}
report() {
  local target=$1 status=$2
  echo "== $target: ${seconds} s"
  if [ "$status" -ne 0 ]; then
    # The check's own message and the input, without the fuzzer's progress lines.
    grep -av '^#[0-9]' "$work/$target.log" | tail -n 60
    echo "fuzz: $target failed; input kept in build-fuzz/artifacts/" >&2
    return 1
  fi
  grep -a -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" || true
}

targets=(parse_number format_bound fit ifs_file png_text flame_file)
failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pair=("${targets[@]:i:2}")
  pids=()
  for target in "${pair[@]}"; do run_target "$target" & pids+=($!); done
  for k in "${!pair[@]}"; do
    status=0
    wait "${pids[k]}" || status=$?
    report "${pair[k]}" "$status" || failed=1
  done
done
[ $failed -eq 0 ] || exit 1
echo "fuzz: no failure"
