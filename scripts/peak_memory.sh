#!/usr/bin/env bash
# Peak memory of tavrel-render --random at the largest picture (16384 x 16384), for each colour
# mode and file format: the goal is under 1.5 GB; toned with two sub-pixels a side, in PNG, under 2 GB. Needs GNU time (Debian package `time`), which
# the tests do not. Usage: scripts/peak_memory.sh [POINTS], default 20M.
set -euo pipefail
cd "$(dirname "$0")/.."

render=build/render/tavrel-render
points=${1:-20M}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for mode in none map density; do
  for format in bmp png; do
    kilobytes=$(/usr/bin/time -f %M "$render" --example felce --random "$points" --size 16383 --color-by "$mode" \
      "$out/picture.$format" 2>&1 >/dev/null | tail -n 1)
    printf '%-8s %-4s %5d MB\n' "$mode" "$format" $((kilobytes / 1024))
    rm -f "$out/picture.$format"
  done
done
for mode in density map palette; do
  kilobytes=$(/usr/bin/time -f %M "$render" --example felce --random "$points" --size 16383 --supersample 2 --tone on \
    --color-by "$mode" "$out/picture.png" 2>&1 >/dev/null | tail -n 1)
  printf '%-8s %-4s %5d MB (toned, 2 x 2 sub-pixels)\n' "$mode" png $((kilobytes / 1024))
  rm -f "$out/picture.png"
done
