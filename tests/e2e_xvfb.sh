#!/usr/bin/env bash
# The real program in a real X server, driven with real input events: the arrow button, then a
# coefficient changed in the dialog and the arrow again, each checked on a screenshot.
# Usage: e2e_xvfb.sh TAVREL E2E_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"

display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

# Italian settings: the dialog's texts use a decimal comma.
LC_ALL=it_IT.UTF-8 "$tavrel" >"$work/tavrel.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Costruzione di frattali")
window=${window%%$'\n'*}
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT of the client window
menu=$((HEIGHT - 505))                                  # the client area below the menu bar is 505 high
echo "window at $X,$Y size ${WIDTH}x$HEIGHT, menu bar $menu"

# The arrow button: 49 x 89 at (504, 368) in the client area.
xdotool mousemove --sync $((X + 504 + 24)) $((Y + menu + 368 + 44)) click 1
sleep 1
import -window root "$work/after-click.png"
"$check" "$work/after-click.png" "$X" $((Y + menu)) 1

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
sleep 1
import -window root "$work/after-coefficient.png"
"$check" "$work/after-coefficient.png" "$X" $((Y + menu)) 1 2 e 0.5

# The window still runs, and closes through its menu: Alt+P, then "Esci".
kill -0 "$app"
xdotool key --window "$window" alt+p
sleep 0.3
xdotool key e
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "the program did not exit through Principale > Esci"; exit 1; fi
wait "$app"
app=""
echo "the program exited through its menu"
