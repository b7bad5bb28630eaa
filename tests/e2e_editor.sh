#!/usr/bin/env bash
# The graphical editor in a real X server, driven with real input events: Figura > Editor grafico
# with the mouse, T3's inside dragged, then the main window's picture checked against the settled
# figure of the moved maps.
# Usage: e2e_editor.sh TAVREL E2E_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"

source "$(dirname "$0")/e2e_session.sh"
wx=$X wy=$Y

# Figura is the fourth title of the menu bar; its first item is Editor grafico.
xdotool mousemove --sync $((wx + 220)) $((wy + menu / 2)) click 1
sleep 0.5
xdotool mousemove --sync $((wx + 240)) $((wy + menu + 10)) click 1
editor=$(timeout 10 xdotool search --sync --onlyvisible --name "Editor delle trasformazioni") ||
  { echo "Figura > Editor grafico did not open the editor"; exit 1; }
editor=${editor%%$'\n'*}
sleep 1
eval "$(xdotool getwindowgeometry --shell "$editor")"
ex=$X ey=$Y
echo "editor at $ex,$ey size ${WIDTH}x$HEIGHT"
import -window root "$work/editor-open.png"

# T3 is outlined in orange: the box of its orange pixels in the drawing (the editor but its
# 230-pixel side panel, whose T3 label is orange too) gives its centre.
box=$(convert "$work/editor-open.png" -crop "$((WIDTH - 240))x${HEIGHT}+$ex+$ey" +repage \
        -fill black +opaque "#ff8c00" -format "%@" info:)
echo "T3 drawn in $box"
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { echo "T3 is not drawn"; exit 1; }
bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=${BASH_REMATCH[3]} by=${BASH_REMATCH[4]}
# At 1:1 T3 spans 250 pixels, with the handles a few more.
if [ "$bw" -lt 240 ] || [ "$bw" -gt 275 ] || [ "$bh" -lt 240 ] || [ "$bh" -gt 275 ]; then
  echo "T3 is not drawn at 1:1"; exit 1
fi
cx=$((ex + bx + bw / 2)) cy=$((ey + by + bh / 2))

# 50 pixels right and 25 up at 1:1: 0,2 and 0,1 of the world, 10 and 5 steps of the grid.
xdotool mousemove --sync "$cx" "$cy" mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --sync $((cx + 5 * i)) $((cy - (5 * i) / 2))
  sleep 0.05
done
xdotool mousemove --sync $((cx + 50)) $((cy - 25))
sleep 0.2
xdotool mouseup 1
sleep 1

# The main window on top again, and its picture: the settled figure with e3 = 0.2, f3 = 1.1.
xdotool windowraise "$window"
sleep 1
import -window root "$work/after-drag.png"
"$check" "$work/after-drag.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1

kill -0 "$app"
echo "the editor moved T3 and the window shows its figure"
