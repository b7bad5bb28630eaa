#!/usr/bin/env bash
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests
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
# Every tier runs here but the package's, which is tested where it is shipped from (build/): the
# end-to-end tests start their own Xvfb and run the instrumented program, so a leak or fault in a
# real session fails them as well; the soak tests run here only, their long random sessions
# checked for memory faults as they go.
ctest --test-dir build-asan --output-on-failure -j2 -LE '^package$'
