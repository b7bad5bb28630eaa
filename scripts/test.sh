#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2
bash scripts/analyze.sh
bash scripts/fuzz.sh
bash scripts/sanitize.sh
bash scripts/tsan.sh
