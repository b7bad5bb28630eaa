#!/usr/bin/env bash
# The real program in a real X server, started as a file manager starts it, with a file: an entry
# of four maps (the fern, with its weights and no view) shows its settled figure at once, pixel for
# pixel tavrel-render's picture of the same entry; started again, the file is first among the recent
# files, and its item opens it. Then, started with a file that cannot be read,
# the program shows the error box, then the start-up figure.
# Usage: e2e_argument.sh TAVREL TAVREL_RENDER E2E_EXAMPLE_CHECK E2E_CHECK WORKDIR
set -euo pipefail
tavrel=$1 render=$2 check=$3 startup_check=$4 work=$5
mkdir -p "$work"
rm -f "$work"/*.png "$work"/*.bmp

cat >"$work/felce di prova.ifs" <<'IFS'
; four maps, each with its weight
felce {
  0     0     0    0.16 0 0    0.01
  0.85  0.04 -0.04 0.85 0 1.6  0.85
  0.2  -0.26  0.23 0.22 0 1.6  0.07
 -0.15  0.28  0.26 0.24 0 0.44 0.07
}
IFS
timeout 60 "$render" --ifs "$work/felce di prova.ifs" "$work/reference.bmp" >"$work/render.log"
tail -n 1 "$work/render.log"

# A name with a space, as the desktop entry's %f hands it over.
tavrel_args=("$work/felce di prova.ifs")
source "$(dirname "$0")/e2e_session.sh"

until_shown "$work/opened.png" "$check" "$work/opened.png" "$X" $((Y + menu)) --picture "$work/reference.bmp" ||
  { echo "the file's figure is not the reference picture"; exit 1; }
if xdotool search --onlyvisible --name "^Tavrel - generatore di frattali$" >/dev/null 2>&1; then
  echo "an error box opened"; exit 1
fi
xdotool windowfocus --sync "$window"
close_through_menu

# Started again, with what the first run remembered: Figura > File recenti lists the file, and its
# item (through the keyboard: Alt+F, F, 1) opens it again.
LC_ALL=it_IT.UTF-8 "$tavrel" >"$work/tavrel-again.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Costruzione di frattali")
window=${window%%$'\n'*}
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
grep -q 'felce di prova.ifs' "$XDG_CONFIG_HOME/tavrel/tavrel.conf" || { echo "the first run kept no recent file"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key f
sleep 0.5
xdotool key 1
until_shown "$work/recent.png" "$check" "$work/recent.png" "$X" $((Y + menu)) --picture "$work/reference.bmp" ||
  { echo "the recent file's figure is not the reference picture"; exit 1; }
xdotool windowfocus --sync "$window"
close_through_menu

# A file that is not there: the error box, over the start-up figure.
LC_ALL=it_IT.UTF-8 "$tavrel" "$work/manca.ifs" >"$work/tavrel-missing.log" 2>&1 &
app=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tavrel - generatore di frattali$") ||
  { echo "no error box for a missing file"; exit 1; }
box=${box%%$'\n'*}
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Costruzione di frattali")
window=${window%%$'\n'*}
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "^Tavrel - generatore di frattali$" >/dev/null 2>&1 || break; sleep 0.2; done
if xdotool search --onlyvisible --name "^Tavrel - generatore di frattali$" >/dev/null 2>&1; then echo "the error box did not close"; exit 1; fi
# The box stood over the picture; once it is gone the start-up figure shows.
until_shown "$work/missing.png" "$startup_check" "$work/missing.png" "$X" $((Y + menu)) 0 ||
  { echo "the window does not show the start-up figure after the error box"; exit 1; }
xdotool windowfocus --sync "$window"
close_through_menu
