#!/usr/bin/env bash
# The real program in a real X server: click the arrow button with real input events and check
# the screenshot's picture region against step 1.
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

"$tavrel" >"$work/tavrel.log" 2>&1 &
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
