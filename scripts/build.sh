#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors); arguments go to the build, such as
# --target tests_unit.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON >/dev/null
cmake --build build "$@"
