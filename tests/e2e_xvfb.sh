#!/usr/bin/env bash
# The real program in a real X server, driven with real input events: the arrow button, then a
# coefficient changed in the dialog and the arrow again, each checked on a screenshot.
# Usage: e2e_xvfb.sh TAVREL E2E_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"

source "$(dirname "$0")/e2e_session.sh"

# The arrow button: 49 x 89 at (504, 368) in the client area.
xdotool mousemove --sync $((X + 504 + 24)) $((Y + menu + 368 + 44)) click 1
until_shown "$work/after-click.png" "$check" "$work/after-click.png" "$X" $((Y + menu)) 1

# Principale > Coefficienti with the mouse; e2 (the field at 240, 120) becomes 0,5; OK; the arrow.
xdotool mousemove --sync $((X + 35)) $((Y + menu / 2)) click 1
sleep 0.5
xdotool mousemove --sync $((X + 60)) $((Y + menu + 10)) click 1
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "Coefficienti delle trasformazioni")
dialog=${dialog%%$'\n'*}
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $((X + 240 + 60)) $((Y + 120 + 10)) click --repeat 3 1
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 50 "0,5"
xdotool mousemove --sync $((X + 143 + 37)) $((Y + 196 + 12)) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 504 + 24)) $((Y + menu + 368 + 44)) click 1
until_shown "$work/after-coefficient.png" "$check" "$work/after-coefficient.png" "$X" $((Y + menu)) 1 2 e 0.5

# The window still runs, and closes through its menu.
close_through_menu
