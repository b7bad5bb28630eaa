#!/usr/bin/env bash
# The real program in a real X server: Figura > Vista dettagliata, then 60 wheel notches into a
# point of the start-up figure (aimed again at a point of it every ten notches), a view about
# 650,000 times narrower than the figure: the picture still shows the figure, with at least a
# quarter of the lit pixels of the whole figure's.
# Usage: e2e_deepzoom.sh TAVREL E2E_DETAIL_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"
rm -f "$work"/*.png

eval "$("$check" layout)"
screen=1600x900x24
source "$(dirname "$0")/e2e_session.sh"

xdotool mousemove --sync $((X + title_x)) $((Y + title_y)) click 1
sleep 0.5
xdotool mousemove --sync $((X + title_left + item_x)) $((Y + menu + item_y)) click 1
detail=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vista dettagliata$")
detail=${detail%%$'\n'*}
eval "$(xdotool getwindowgeometry --shell "$detail" | sed 's/^/detail_/')"

settled_shot() { settled_shot_of "$detail" "$1"; }

sleep 1
settled_shot "$work/whole.png"
eval "$("$check" lit "$work/whole.png")"
whole=$lit
[ "$whole" -gt 1000 ] || { echo "the figure is not shown"; exit 1; }
echo "the whole figure: $whole lit pixels"

for round in 1 2 3 4 5 6; do
  [ "$inner_x" -ge 0 ] || { echo "no point of the figure to zoom into after $(( (round - 1) * 10 )) notches"; exit 1; }
  xdotool mousemove --sync $((detail_X + inner_x)) $((detail_Y + inner_y))
  for _ in $(seq 10); do xdotool click 4; sleep 0.1; done
  sleep 1
  settled_shot "$work/zoom-$round.png"
  eval "$("$check" lit "$work/zoom-$round.png")"
  echo "after $((round * 10)) notches: $lit lit pixels"
done
[ $((lit * 4)) -ge "$whole" ] || { echo "60 notches in, the view lost the figure's detail: $lit lit pixels"; exit 1; }

xdotool windowfocus --sync "$detail"
xdotool key alt+v
sleep 0.5
xdotool key c
sleep 1
xdotool windowfocus --sync "$window"
close_through_menu
