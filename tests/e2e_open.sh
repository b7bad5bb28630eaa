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

# Real key presses (XTEST) into the focused window, as a user types them.
xdotool windowfocus --sync "$window"
xdotool key ctrl+o
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "Apri trasformazioni")
dialog=${dialog%%$'\n'*}
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The file name field has the focus: the whole path typed, then Enter.
xdotool type --delay 20 "$work/felce.ifs"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "Apri trasformazioni" >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name "Apri trasformazioni" >/dev/null 2>&1; then echo "the file dialog stayed open"; exit 1; fi
# The name field's completion list may outlive the dialog: a click on the "Passo" label, beside the
# picture, closes it.
xdotool mousemove --sync $((X + 520)) $((Y + menu + 10)) click 1

# The figure settles in a few seconds at most; the picture is checked until it matches.
for attempt in $(seq 15); do
  sleep 1
  import -window root "$work/opened.png"
  if "$check" "$work/opened.png" "$X" $((Y + menu)) --picture "$work/reference.bmp"; then break; fi
  if [ "$attempt" = 15 ]; then echo "the opened figure is not the reference picture"; exit 1; fi
done

xdotool windowfocus --sync "$window"
close_through_menu
