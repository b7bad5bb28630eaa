#!/usr/bin/env bash
# Static analysis of the program's own sources (model, files, random, picture, translations, ui,
# render, packaging, main.cpp, display.cpp; not the tests, benchmarks or fuzz targets): clang-tidy
# with .clang-tidy, then cppcheck with tools/cppcheck.supp. Any finding of either fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=(model files random picture translations ui render packaging)

# clang-tidy reads the compile commands; the Qt code generators run first, in case a source
# includes what they make. Configured for clang so that every flag is one clang-tidy knows.
cmake -S . -B build-tidy -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_BENCH=OFF >/dev/null
mapfile -t generators < <(ninja -C build-tidy -t targets all | sed -n 's/^\([^:]*_autogen\): .*/\1/p')
[ ${#generators[@]} -eq 0 ] || ninja -C build-tidy "${generators[@]}" >/dev/null

root=$PWD
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' build-tidy/compile_commands.json | sort -u |
  grep -E "^$root/(($(IFS='|'; echo "${dirs[*]}"))/[^/]*|main|display)\.cpp$")
echo "== clang-tidy: ${#sources[@]} files"
tidy_log=build-tidy/clang-tidy.log
status=0
# run-clang-tidy always asks for colours; the log is kept plain.
run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p build-tidy -j2 -quiet "${sources[@]/#/^}" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$tidy_log" || status=$?
if [ $status -ne 0 ] || grep -qE '(warning|error):' "$tidy_log"; then
  grep -vE '^(clang-tidy-14 |Running clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' "$tidy_log" || true
  echo "analyze: clang-tidy found something (full output in $tidy_log)" >&2
  exit 1
fi

echo "== cppcheck: ${dirs[*]} main.cpp display.cpp"
# Our headers are searched, Qt's are not: --library=qt tells cppcheck what Qt's macros mean.
cppcheck --std=c++20 --language=c++ --library=qt --enable=warning,style,performance,portability \
  --inconclusive --inline-suppr --suppressions-list=tools/cppcheck.supp --suppress=missingIncludeSystem \
  --error-exitcode=1 -j2 -q --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
  "${dirs[@]/#/-I}" "${dirs[@]}" main.cpp display.cpp || { echo "analyze: cppcheck found something" >&2; exit 1; }
echo "analyze: no finding"
