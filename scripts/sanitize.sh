#!/usr/bin/env bash
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# there. Any sanitizer report, leaks included, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Exported before the build too: test discovery runs the test programs.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON \
  -DTAVREL_SANITIZE=ON -DTAVREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j2
# Every test runs here, the end-to-end one too: it starts its own Xvfb on a free display and runs
# the instrumented program, so a leak or fault in a real session fails it as well.
ctest --test-dir build-asan --output-on-failure -j2
