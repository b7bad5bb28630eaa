#!/usr/bin/env bash
# What a new user meets first, in a real X server with real input events: the windows' titles as
# the window system has them, Enter on a focused Cancel, OK with the preset coefficients under the
# C locale, Enter in a view field, and a four-digit step counter shown whole.
# Usage: e2e_details.sh TAVREL E2E_CHECK E2E_COUNTER WORKDIR
set -euo pipefail
tavrel=$1 check=$2 counter=$3 work=$4
mkdir -p "$work"
source "$(dirname "$0")/e2e_session.sh"   # Xvfb, and the program in it with Italian settings

fail() { echo "FAIL: $*" >&2; exit 1; }
# The title the window manager would show: _NET_WM_NAME of the real window.
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# The visible window whose title contains $1 (waits for it).
find_window() {
  local found
  found=$(timeout 10 xdotool search --sync --onlyvisible --name "$1") || fail "no window named '$1'"
  echo "${found%%$'\n'*}"
}
expect_title() {
  local window got
  window=$(find_window "$1")
  got=$(title "$window")
  [ "$got" = "$2" ] || fail "title '$got', expected '$2'"
  echo "title: $got"
}
# No visible window named $1, waited for up to 10 s.
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
key() { xdotool key --delay 30 "$@"; sleep 0.3; }
# Keys to the main window: without a window manager nobody gives it the focus back after a dialog.
to_window() { xdotool windowfocus --sync "$window"; key "$@"; }
# The program started afresh under the locale $1, its window found.
start() {
  env LC_ALL="$1" "$tavrel" >"$work/tavrel-$1.log" 2>&1 &
  app=$!
  window=$(find_window "Costruzione di frattali")
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 505))
}
# The client area's top left, below the menu bar.
placed() { left=$X top=$((Y + menu)); xdotool windowfocus --sync "$window"; }
stop() { kill "$app"; wait "$app" 2>/dev/null || true; app=""; }
arrow() { xdotool mousemove --sync $((left + 504 + 24)) $((top + 368 + 44)) click 1; sleep 0.5; }
shot() { import -window root "$work/$1.png"; echo "$work/$1.png"; }

# --- Italian settings ---
placed
expect_title "Costruzione di frattali" "Costruzione di frattali tramite tre trasformazioni"

# Coefficients: e2 changed to 0,5, the focus taken back to Cancel (Shift+Tab from e2 passes e1..a1),
# Enter: nothing is stored, and the arrow still shows step 1 of the start-up maps.
to_window alt+p c
expect_title "Coefficienti delle" "Coefficienti delle trasformazioni"
dialog=$(find_window "Coefficienti delle")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $((X + 240 + 60)) $((Y + 120 + 10)) click --repeat 3 1
key ctrl+a
xdotool type --delay 50 "0,5"
for _ in $(seq 11); do xdotool key shift+Tab; done
key Return
gone "Coefficienti delle" || fail "Enter on Cancel left the dialog open"
arrow
until_shown "$work/cancel.png" "$check" "$work/cancel.png" "$left" "$top" 1 || fail "Enter on Cancel applied the typed coefficient"

to_window alt+o i
expect_title "Info" "Info"
key Return
gone "^Info$" || fail "the info dialog stayed open"

to_window alt+o s
expect_title "Salva" "Salva l'immagine"
key Escape

# Qt's own colour dialog title, with nothing appended.
to_window alt+o c
colour=$(xdotool search --onlyvisible --name "." | while read -r w; do [ "$w" != "$window" ] && echo "$w"; done | head -n1)
[ -n "$colour" ] || fail "no colour dialog"
got=$(title "$colour")
case "$got" in "Seleziona colore" | "Select Color") echo "title: $got" ;; *) fail "colour dialog title '$got'" ;; esac
key Escape

# Enter in x1 runs the reset: a bound that does not parse opens the error box, whose caption is the
# application's title.
xdotool mousemove --sync $((left + 504 + 24)) $((top + 56 + 10)) click --repeat 3 1
key ctrl+a
xdotool type --delay 50 "abc"
key Return
expect_title "Tavrel - generatore" "Tavrel - generatore di frattali"
key Return
stop

# --- C locale: the presets are written with a full stop and OK takes them ---
start C
placed
to_window alt+p c
find_window "Coefficienti delle" >/dev/null
key Return                                     # OK has the focus when the dialog opens
gone "Coefficienti delle" || fail "OK left the dialog open"
gone "Tavrel - generatore" || fail "OK with the presets opened the error box"
arrow
out=$(until_shown "$work/presets-c.png" "$check" "$work/presets-c.png" "$left" "$top" 1) ||
  fail "step 1 after OK differs: $out"
echo "$out"
case "$out" in "1323 blue pixels"*) ;; *) fail "step 1 is not 1323 points" ;; esac

# Enter held on the focused arrow: 999 more steps; the counter reads 1000, whole, inside the window.
keys=()
for _ in $(seq 999); do keys+=(Return); done
xdotool key --delay 4 "${keys[@]}"
# The program may still be working through the keys: look again until the counter reads 1000.
for try in $(seq 40); do
  image=$(shot counter-1000)
  "$counter" "$image" "$left" "$top" 1000 && break
  [ "$try" -lt 40 ] || fail "the counter 1000 is not shown whole"
  sleep 0.5
done
"$check" "$image" "$left" "$top" 1000 || fail "the picture after 1000 steps differs"
stop
echo "all checks passed"
