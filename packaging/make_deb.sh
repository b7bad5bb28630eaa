#!/usr/bin/env bash
# Builds the .deb from a build tree into OUT (replacing what was there) and unpacks it into OUT/root,
# for the package tests to read.
# Usage: make_deb.sh CPACK BUILD_DIR OUT
set -euo pipefail
cpack=$1
build=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
if ! (cd "$out" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi
debs=("$out"/tavrel_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one tavrel_*.deb, found: ${debs[*]}" >&2
  exit 1
fi
dpkg-deb -x "${debs[0]}" "$out/root"
echo "built $(basename "${debs[0]}")"
