#!/usr/bin/env bash
# The real program in a real X server: Figura > Animazione opened from the keyboard, the start-up
# figure and an example added as keyframes with nine frames between them, then exported as PNG
# frames 160 pixels wide through the window's file dialog: ten pictures, the ends different.
# Usage: e2e_animation.sh TAVREL WORKDIR
set -euo pipefail
tavrel=$1 work=$2
mkdir -p "$work"
rm -f "$work"/*.png

screen=1600x900x24
source "$(dirname "$0")/e2e_session.sh"

xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key m
animation=$(timeout 20 xdotool search --sync --onlyvisible --name "^Animazione$") ||
  { echo "Figura > Animazione did not open its window"; exit 1; }
animation=${animation%%$'\n'*}

# Nine frames from each keyframe to the next, then the start-up figure as the first keyframe.
xdotool windowfocus --sync "$animation"
xdotool key alt+f ctrl+a
xdotool type --delay 20 "9"
xdotool key alt+a
sleep 0.5

# Figura > Esempi > the second example in the main window, then added as the second keyframe.
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key s
sleep 0.5
xdotool key Down Return
sleep 1
xdotool windowfocus --sync "$animation"
xdotool key alt+a
sleep 0.5

# 160 pixels wide, then Esporta... and the frames' name typed into the dialog.
xdotool key alt+l ctrl+a
xdotool type --delay 20 "160"
xdotool key alt+e
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^Esporta animazione$") ||
  { echo "Esporta... did not open the file dialog"; exit 1; }
dialog=${dialog%%$'\n'*}
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/anim.png"
xdotool key Return

for _ in $(seq 200); do
  [ "$(find "$work" -name 'anim-*.png' | wc -l)" -ge 10 ] && [ -s "$work/anim-0009.png" ] && break
  sleep 0.1
done
sleep 0.5
count=$(find "$work" -name 'anim-*.png' | wc -l)
echo "frames written: $count"
[ "$count" -eq 10 ] || { echo "expected 10 frames"; ls "$work"; exit 1; }
for frame in "$work"/anim-*.png; do
  size=$(identify -format '%w' "$frame")
  [ "$size" = 160 ] || { echo "$frame is $size pixels wide, not 160"; exit 1; }
done
differ=$(compare -metric AE "$work/anim-0000.png" "$work/anim-0009.png" null: 2>&1 || true)
echo "pixels that differ between the first and the last frame: $differ"
[ "${differ%% *}" != "0" ] || { echo "the first and last frames are the same"; exit 1; }

xdotool windowfocus --sync "$window"
close_through_menu
