#!/usr/bin/env bash
# The real program in a real X server: a flame file opened with Ctrl+O, its name typed into the
# file dialog, the shown figure checked on a screenshot against tavrel-render's picture of the same
# flame; then Figura > Salva come flame from the keyboard, and the flame written read back by
# tavrel-render as the same picture.
# Usage: e2e_flame.sh TAVREL TAVREL_RENDER E2E_EXAMPLE_CHECK WORKDIR
set -euo pipefail
tavrel=$1 render=$2 check=$3 work=$4
mkdir -p "$work"
rm -f "$work"/*.png "$work"/*.bmp "$work"/*.flame

# Barnsley's fern as the flame renderers keep it: y grows down their pictures.
cat >"$work/felce.flame" <<'FLAME'
<flames>
<flame name="felce" size="501 501" center="0 -5" scale="45">
 <xform weight="0.01" linear="1" coefs="0 0 0 0.16 0 0"/>
 <xform weight="0.85" linear="1" coefs="0.85 0.04 -0.04 0.85 0 -1.6"/>
 <xform weight="0.07" linear="1" coefs="0.2 -0.23 0.26 0.22 0 -1.6"/>
 <xform weight="0.07" linear="1" coefs="-0.15 -0.26 -0.28 0.24 0 -0.44"/>
</flame>
</flames>
FLAME
timeout 60 "$render" --ifs "$work/felce.flame" "$work/reference.bmp" >"$work/render.log"
tail -n 1 "$work/render.log"

source "$(dirname "$0")/e2e_session.sh"

open_through_dialog "$work/felce.flame"
until_shown "$work/opened.png" "$check" "$work/opened.png" "$X" $((Y + menu)) --picture "$work/reference.bmp" ||
  { echo "the opened flame is not tavrel-render's picture of it"; exit 1; }

# Figura > Salva come flame, from the keyboard: the file typed, the entry name "tavrel" accepted.
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.3
xdotool key c
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "Salva come flame")
dialog=${dialog%%$'\n'*}
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/salvata.flame"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "Nome della voce|Salva come flame" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
xdotool key Return
for _ in $(seq 100); do [ -s "$work/salvata.flame" ] && break; sleep 0.1; done
[ -s "$work/salvata.flame" ] || { echo "the flame was not saved"; exit 1; }
grep -q '<flame name="tavrel" size="501 501"' "$work/salvata.flame" || { echo "the saved flame has no entry tavrel"; cat "$work/salvata.flame"; exit 1; }

# The saved flame, drawn by tavrel-render, is the picture the window showed.
timeout 60 "$render" --ifs "$work/salvata.flame" "$work/saved.bmp" >"$work/saved.log"
if ! "$check" "$work/opened.png" "$X" $((Y + menu)) --picture "$work/saved.bmp"; then
  echo "the saved flame draws another picture"; exit 1
fi
echo "the flame opened and saved through the window"

xdotool windowfocus --sync "$window"
close_through_menu
