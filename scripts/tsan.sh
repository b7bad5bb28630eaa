#!/usr/bin/env bash
# Builds the tests of worker threads into build-tsan/ with ThreadSanitizer and runs them: the
# program's pool of threads, renders started, replaced, cancelled and destroyed while the pool's
# threads work on them, the live workers behind the detailed view and the graphical editor, and the
# animation's export.
# Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON -DTAVREL_TSAN=ON \
  -DTAVREL_BUILD_BENCH=OFF ${TAVREL_CMAKE_ARGS:-} >/dev/null
cmake --build build-tsan -j2 --target threadpool_test chaosgame_test detailview_test editor_test animation_test
# The sanitizer's runtime maps its shadow at fixed places, which a kernel's wider address
# randomisation can overlap: run without it.
setarch "$(uname -m)" -R build-tsan/tests/threadpool_test
setarch "$(uname -m)" -R build-tsan/tests/chaosgame_test
# Offscreen: no display needed. Qt's libraries are not instrumented: their inner races are left out.
TSAN_OPTIONS="$TSAN_OPTIONS:suppressions=$PWD/scripts/tsan-qt.supp" setarch "$(uname -m)" -R build-tsan/tests/detailview_test
# The editor's tests of its picture's worker: its view moved, restarted by a drag, stopped by closing.
TSAN_OPTIONS="$TSAN_OPTIONS:suppressions=$PWD/scripts/tsan-qt.supp" setarch "$(uname -m)" -R build-tsan/tests/editor_test \
  --gtest_filter='Editor.AWheel*:Editor.VistaPrincipale*:Editor.ADrag*:Editor.Closing*:Editor.MapsThatCannot*:*/EditorPan.*'
# The animation's export on the pool, written whole, and stopped half way.
TSAN_OPTIONS="$TSAN_OPTIONS:suppressions=$PWD/scripts/tsan-qt.supp" setarch "$(uname -m)" -R build-tsan/tests/animation_test
