#!/usr/bin/env bash
# The real program in a real X server: a file of one entry of four maps (the fern, with its
# weights and no view) opened with Ctrl+O, its name typed into the file dialog; the shown figure
# checked on a screenshot against tavrel-render's picture of the same entry.
# Usage: e2e_open.sh TAVREL TAVREL_RENDER E2E_EXAMPLE_CHECK WORKDIR
set -euo pipefail
tavrel=$1 render=$2 check=$3 work=$4
mkdir -p "$work"
rm -f "$work"/*.png "$work"/*.bmp

cat >"$work/felce.ifs" <<'IFS'
; four maps, each with its weight
felce {
  0     0     0    0.16 0 0    0.01
  0.85  0.04 -0.04 0.85 0 1.6  0.85
  0.2  -0.26  0.23 0.22 0 1.6  0.07
 -0.15  0.28  0.26 0.24 0 0.44 0.07
}
IFS
timeout 60 "$render" --ifs "$work/felce.ifs" "$work/reference.bmp" >"$work/render.log"
tail -n 1 "$work/render.log"

source "$(dirname "$0")/e2e_session.sh"

# Real key presses (XTEST) into the focused window, as a user types them; the figure settles in
# a few seconds at most.
open_through_dialog "$work/felce.ifs"
until_shown "$work/opened.png" "$check" "$work/opened.png" "$X" $((Y + menu)) --picture "$work/reference.bmp" ||
  { echo "the opened figure is not the reference picture"; exit 1; }

xdotool windowfocus --sync "$window"
close_through_menu
