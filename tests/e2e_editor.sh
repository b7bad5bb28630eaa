#!/usr/bin/env bash
# The graphical editor in a real X server, driven with real input events: Figura > Editor grafico
# with the mouse; the editor opens beside the main window, on the screen, with a small minimum
# size; T3's inside dragged, then the main window's picture checked against the settled figure of
# the moved maps; then the Figura shortcuts typed while the editor has the focus; then Aggiungi
# clicked, the main picture checked against the four maps, and the addition undone; then the
# wheel zooms the editor's picture and Home brings back the main view; then Escape during a drag
# puts T3 back; then T3's place in the palette is typed in the table's "colore" column.
# Usage: e2e_editor.sh TAVREL E2E_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"

# Wide enough for the editor, its table whole, at 1:1 beside the centred main window.
screen=3000x1200x24 sw=3000 sh=1200
source "$(dirname "$0")/e2e_session.sh"
wx=$X wy=$Y
main_right=$((wx + WIDTH))

# Figura is the fourth title of the menu bar; its first item is Editor grafico.
xdotool mousemove --sync $((wx + 220)) $((wy + menu / 2)) click 1
sleep 0.5
xdotool mousemove --sync $((wx + 240)) $((wy + menu + 10)) click 1
editor=$(timeout 10 xdotool search --sync --onlyvisible --name "Editor delle trasformazioni") ||
  { echo "Figura > Editor grafico did not open the editor"; exit 1; }
editor=${editor%%$'\n'*}
sleep 1
eval "$(xdotool getwindowgeometry --shell "$editor")"
ex=$X ey=$Y ew=$WIDTH eh=$HEIGHT
echo "editor at $ex,$ey size ${ew}x$eh, main window ends at $main_right"
import -window root "$work/editor-open.png"

# Beside the main window, not over its picture, and wholly on the screen.
if [ "$ex" -lt "$main_right" ] || [ $((ex + ew)) -gt "$sw" ] || [ "$ey" -lt 0 ] || [ $((ey + eh)) -gt "$sh" ]; then
  echo "the editor is not beside the main window on the screen"; exit 1
fi
hints=$(xprop -id "$editor" WM_NORMAL_HINTS)
[[ $hints =~ minimum\ size:\ ([0-9]+)\ by\ ([0-9]+) ]] || { echo "no minimum size in: $hints"; exit 1; }
echo "minimum size ${BASH_REMATCH[1]}x${BASH_REMATCH[2]}"
if [ "${BASH_REMATCH[1]}" -gt 640 ] || [ "${BASH_REMATCH[2]}" -gt 480 ]; then
  echo "the editor's minimum size is over 640 x 480"; exit 1
fi

# T3 is outlined in orange: the box of its orange pixels in the drawing (at 1:1, with the window's
# margin, the left 592 pixels; the table and the panel right of it name T3 in orange too) gives its
# centre.
box=$(convert "$work/editor-open.png" -crop "592x${eh}+$ex+$ey" +repage \
        -fill black +opaque "#ff8c00" -format "%@" info:)
echo "T3 drawn in $box"
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { echo "T3 is not drawn"; exit 1; }
bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=${BASH_REMATCH[3]} by=${BASH_REMATCH[4]}
# At 1:1 T3 spans 250 pixels, with the handles and its outline (thicker: selected) a few more.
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

# The main window's picture, beside the editor: the settled figure with e3 = 0.2, f3 = 1.1.
shot() { import -window root "$work/$1.png"; }
shot after-drag
"$check" "$work/after-drag.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1

# The shortcuts, typed with the editor focused.
xdotool windowfocus --sync "$editor"
[ "$(xdotool getwindowfocus)" = "$editor" ] || { echo "the editor did not take the focus"; exit 1; }
key() { xdotool key --clearmodifiers "$1"; sleep 1; }
key ctrl+z
shot undone
"$check" "$work/undone.png" "$wx" $((wy + menu)) settled || { echo "Ctrl+Z in the editor did not undo the drag"; exit 1; }
key ctrl+y
shot redone
"$check" "$work/redone.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 || { echo "Ctrl+Y in the editor did not redo"; exit 1; }
key ctrl+z
key ctrl+shift+z
shot redone-again
"$check" "$work/redone-again.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 ||
  { echo "Ctrl+Shift+Z in the editor did not redo"; exit 1; }
key ctrl+f
shot fitted
if "$check" "$work/fitted.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 >/dev/null 2>&1; then
  echo "Ctrl+F in the editor did not fit the view"; exit 1
fi
key ctrl+z
shot unfitted
"$check" "$work/unfitted.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 || { echo "the fit was not one step to undo"; exit 1; }
key ctrl+o
timeout 10 xdotool search --sync --onlyvisible --name "Apri trasformazioni" >/dev/null ||
  { echo "Ctrl+O in the editor did not open the file dialog"; exit 1; }
xdotool key Escape
sleep 0.5

# Aggiungi, the first button above the table: the side begins 598 pixels into the window (the
# margin, the drawing at 1:1, the spacing). T3, selected by the drag, halved about its centre
# (0.7, 1.6) is the new T4.
xdotool mousemove --sync $((ex + 640)) $((ey + 24)) click 1
sleep 1
shot added
"$check" "$work/added.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 4 a 0.25 4 d 0.25 4 e 0.45 4 f 1.35 ||
  { echo "Aggiungi did not give T4, T3 halved, in the main picture"; exit 1; }
key ctrl+z
shot unadded
"$check" "$work/unadded.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 || { echo "Ctrl+Z did not take T4 away"; exit 1; }

# The editor's own view: four wheel notches about the middle of T3's outline. The drawing (the
# random algorithm's blue points on white) changes, still shows the figure, and T3's outline grows
# by 1.25^4.
drawing() { local name=$1; shift; convert "$work/$name.png" -crop "592x${eh}+$ex+$ey" +repage "$@"; }
settled() {  # a screenshot once the drawing has stopped changing
  for _ in $(seq 30); do
    shot "$1-a"; sleep 0.7; shot "$1"
    [ "$(compare -metric AE "$work/$1-a.png" "$work/$1.png" null: 2>&1)" = "0" ] && return
  done
  echo "the editor's picture never settled"; exit 1
}
blue() { drawing "$1" -fill white +opaque "#0000ff" -fill black -opaque "#0000ff" -negate -format "%[fx:round(mean*w*h)]" info:; }
orange() { drawing "$1" -fill black +opaque "#ff8c00" -format "%@" info:; }
settled unzoomed
lit_before=$(blue unzoomed) t3_before=$(orange unzoomed)
[ "$lit_before" -gt 1000 ] || { echo "the editor's picture shows no figure ($lit_before blue pixels)"; exit 1; }
[[ $t3_before =~ ^([0-9]+)x([0-9]+) ]] && t3_width=${BASH_REMATCH[1]}
xdotool mousemove --sync $((cx + 50)) $((cy - 25))
for _ in 1 2 3 4; do xdotool click 4; sleep 0.2; done
sleep 1
settled zoomed
lit_after=$(blue zoomed) t3_after=$(orange zoomed)
drawing unzoomed "$work/unzoomed-drawing.png"
drawing zoomed "$work/zoomed-drawing.png"
changed=$(compare -metric AE "$work/unzoomed-drawing.png" "$work/zoomed-drawing.png" null: 2>&1 || true)
echo "wheel zoom in the editor: $lit_before blue pixels before, $lit_after after; $changed pixels changed;" \
  "T3 drawn in $t3_before, then $t3_after"
[ "$changed" -gt 2000 ] || { echo "the wheel did not change the editor's picture"; exit 1; }
if [ "$lit_after" -lt 1000 ] || [ "$lit_after" -lt $((lit_before / 2)) ]; then echo "the zoomed picture lost the figure"; exit 1; fi
[[ $t3_after =~ ^([0-9]+)x([0-9]+) ]] || { echo "T3 is not drawn after the zoom"; exit 1; }
[ "${BASH_REMATCH[1]}" -ge $((t3_width * 3 / 2)) ] || { echo "T3's outline did not grow with the zoom"; exit 1; }
# Vista principale (Home, the drawing focused by the wheel's window): the picture as before.
xdotool windowfocus --sync "$editor"
xdotool mousemove --sync $((cx + 50)) $((cy - 25)) click 2
xdotool key Home
sleep 1
settled back
[ "$(orange back)" = "$t3_before" ] || { echo "Home did not bring back the main view: T3 in $(orange back)"; exit 1; }

# Escape during a drag: T3 goes back, in the main picture too once it had shown the dragged map.
xdotool mousemove --sync $((cx + 50)) $((cy - 25)) mousedown 1
for i in $(seq 1 6); do
  xdotool mousemove --sync $((cx + 50 + 5 * i)) $((cy - 25 + 5 * i))
  sleep 0.05
done
sleep 1
shot dragging
if "$check" "$work/dragging.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 >/dev/null 2>&1; then
  echo "the drag did not show T3 moved in the main picture"; exit 1
fi
xdotool key Escape
sleep 0.3
xdotool mouseup 1
sleep 1
shot escaped
"$check" "$work/escaped.png" "$wx" $((wy + menu)) settled 3 e 0.2 3 f 1.1 || { echo "Escape did not put T3 back"; exit 1; }
key ctrl+z
shot escaped-undone
"$check" "$work/escaped-undone.png" "$wx" $((wy + menu)) settled || { echo "Escape left a step to undo"; exit 1; }

# The table's "colore" column: T3's place typed as 0,25 shows viridis at 0,25 (#3b528a) in its
# swatch, a colour none of the evenly spread places (0, 0,5, 1) has. T3's orange name in the
# table's upper part gives its row; End goes from its a cell to the last column.
side() { convert "$work/$1.png" -crop "$((ew - 598))x$((eh / 2))+$((ex + 598))+$ey" +repage "${@:2}"; }
count() { side "$1" -fill white +opaque "$2" -fill black -opaque "$2" -negate -format "%[fx:round(mean*w*h)]" info:; }
shot uncoloured
name=$(side uncoloured -fill black +opaque "#ff8c00" -format "%@" info:)
[[ $name =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { echo "the table does not name T3"; exit 1; }
[ "$(count uncoloured "#3b528a")" = "0" ] || { echo "a swatch shows T3's new colour before it is typed"; exit 1; }
xdotool mousemove --sync $((ex + 598 + BASH_REMATCH[3] + BASH_REMATCH[1] + 25)) $((ey + BASH_REMATCH[4] + BASH_REMATCH[2] / 2)) click 1
sleep 0.5
xdotool key End
xdotool type --delay 100 "0,25"
xdotool key Return
sleep 0.5
# Up selects T2, so that T3's swatch is not drawn tinted as selected.
xdotool key Up
sleep 1
shot coloured
swatch=$(count coloured "#3b528a")
echo "T3's swatch after 0,25 typed: $swatch pixels of #3b528a"
[ "$swatch" -gt 4 ] || { echo "typing T3's place did not show its colour in the table"; exit 1; }

kill -0 "$app"
echo "the editor opened beside the window, moved T3, answered the shortcuts, added a map, zoomed, cancelled a drag and coloured T3"
