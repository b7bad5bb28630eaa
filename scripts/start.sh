#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display it draws the
# start-up figure into a file instead, with tavrel-render.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh

# Wayland is trusted as the window program trusts it; an X display counts only if it answers.
display_reachable() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] || return 1
  command -v xdotool >/dev/null || return 0
  timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

if display_reachable; then
  exec ./build/tavrel
fi

picture=$PWD/tavrel-sierpinski.bmp
echo "Nessuno schermo disponibile (X o Wayland): la finestra non si può aprire."
echo "Disegno la figura di partenza dopo 8 passi con tavrel-render."
./build/render/tavrel-render --steps 8 "$picture"
echo "Immagine salvata in: $picture"
