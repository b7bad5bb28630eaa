#!/usr/bin/env bash
# The real program in a real X server: Figura > Vista dettagliata chosen with the mouse, four
# wheel notches into a corner of the start-up figure, the picture checked against tavrel-render
# --random at the same view, then exported as PNG through the window's menu and read back, and
# again with a transparent background at 16 bits a channel; then an example chosen in the main
# window is framed whole in the zoomed window, and Figura > Guida opens.
# Usage: e2e_detail.sh TAVREL E2E_DETAIL_CHECK TAVREL_RENDER WORKDIR
set -euo pipefail
tavrel=$1 check=$2 render=$3 work=$4
mkdir -p "$work"
rm -f "$work"/*.png

eval "$("$check" layout)"
echo "Figura at $title_x,$title_y; Vista dettagliata at $item_x,$item_y"

# Wide enough for the window beside the main one.
screen=1600x900x24
source "$(dirname "$0")/e2e_session.sh"

xdotool mousemove --sync $((X + title_x)) $((Y + title_y)) click 1
sleep 0.5
xdotool mousemove --sync $((X + title_left + item_x)) $((Y + menu + item_y)) click 1
detail=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vista dettagliata$")
detail=${detail%%$'\n'*}
eval "$(xdotool getwindowgeometry --shell "$detail" | sed 's/^/detail_/')"
echo "detail window at $detail_X,$detail_Y size ${detail_WIDTH}x$detail_HEIGHT"
# Beside the main window, wholly on the screen.
[ "$detail_X" -ge $((X + WIDTH)) ] || [ $((detail_X + detail_WIDTH)) -le "$X" ] || { echo "the window covers the main one"; exit 1; }
[ $((detail_X + detail_WIDTH)) -le 1600 ] && [ $((detail_Y + detail_HEIGHT)) -le 900 ] || { echo "the window runs off the screen"; exit 1; }

# A screenshot of the window once its picture has stopped changing (the status line with it).
settled_shot() { settled_shot_of "$detail" "$1"; }

sleep 1
settled_shot "$work/before.png"
eval "$("$check" lit "$work/before.png")"
before=$lit
[ "$before" -gt 1000 ] || { echo "the figure is not shown"; exit 1; }
echo "before the zoom: $before lit pixels; the figure's lower-left corner at $corner_x,$corner_y"

xdotool mousemove --sync $((detail_X + corner_x + 3)) $((detail_Y + corner_y - 3))
for _ in 1 2 3 4; do xdotool click 4; sleep 0.2; done
sleep 1
settled_shot "$work/after.png"
eval "$("$check" lit "$work/after.png")"
echo "after four notches: $lit lit pixels"
[ "$lit" -ge "$before" ] || { echo "the zoom lost detail"; exit 1; }

# Vista > Esporta immagine...: the window's size, then the file's name.
# Vista > Esporta immagine from the keyboard: the size dialog's KEYS... pressed, then FILE typed.
export_view() {
  local file=$1; shift
  xdotool windowfocus --sync "$detail"
  xdotool key alt+v
  sleep 0.5
  xdotool key e
  sleep 1
  [ $# -eq 0 ] || { xdotool key "$@"; sleep 0.3; }
  xdotool key Return
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$file"
  xdotool key Return
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.2; done
  [ -s "$file" ] || { echo "no file exported: $file"; exit 1; }
  sleep 0.5
}
export_view "$work/vista.png"

extent=$(( (view_width > view_height ? view_width : view_height) - 1 ))
echo "the exported view: $("$check" view "$work/vista.png")"
timeout 120 "$render" --ifs "$work/vista.png" --random 60M --size "$extent" "$work/reference.png"
"$check" compare "$work/after.png" "$work/vista.png" "$work/reference.png"

# The same view again with Sfondo trasparente and 16 bit per canale ticked in the size dialog: a
# 16-bit PNG with alpha, transparent exactly where the first export shows its background.
export_view "$work/vista16.png" alt+t alt+1
format=$("$check" format "$work/vista16.png" "$work/vista.png") || { echo "$format"; echo "the transparent export's alpha is wrong"; exit 1; }
echo "the transparent export: $format"
[[ $format == depth=16\ type=6* ]] || { echo "not a 16-bit PNG with alpha"; exit 1; }

# Figura > Esempi > the first example, from the main window's keyboard: the zoomed window frames the
# new figure whole, with a margin on every side and filling most of the view one way.
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key s
sleep 0.5
xdotool key Return
sleep 1
settled_shot "$work/example.png"
eval "$("$check" box "$work/example.png")"
echo "the example in the ${view_width}x$view_height view, margins $box_left $box_top $box_right $box_bottom"
for margin in "$box_left" "$box_top" "$box_right" "$box_bottom"; do
  [ "$margin" -ge 2 ] || { echo "the new figure runs off the view"; exit 1; }
done
if [ $((view_width - box_left - box_right)) -lt $((view_width * 3 / 5)) ] &&
   [ $((view_height - box_top - box_bottom)) -lt $((view_height * 3 / 5)) ]; then
  echo "the new figure is not framed: it is small in the view"; exit 1
fi

# Figura > Guida opens its window beside the rest; Escape closes it.
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.5
xdotool key g
guide=$(timeout 10 xdotool search --sync --onlyvisible --name "^Guida agli strumenti della figura$") ||
  { echo "Figura > Guida did not open its window"; exit 1; }
guide=${guide%%$'\n'*}
xdotool windowfocus --sync "$guide"
xdotool key Escape
sleep 0.5
if xdotool search --onlyvisible --name "^Guida agli strumenti della figura$" >/dev/null; then echo "the guide did not close"; exit 1; fi

# Vista > Chiudi closes the window; the program goes on.
xdotool windowfocus --sync "$detail"
xdotool key alt+v
sleep 0.5
xdotool key c
sleep 1
if xdotool search --onlyvisible --name "^Vista dettagliata$" >/dev/null; then echo "the window did not close"; exit 1; fi
xdotool windowfocus --sync "$window"
close_through_menu
