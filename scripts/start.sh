#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display it draws the
# start-up figure into a file instead, with tavrel-render.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh

# The window program says whether it can open its window, by its own rule, without opening it.
if ./build/tavrel --check-display 2>/dev/null; then
  exec ./build/tavrel
fi

picture=$PWD/tavrel-sierpinski.bmp
echo "Nessuno schermo disponibile (X o Wayland): la finestra non si può aprire."
echo "Disegno la figura di partenza dopo 8 passi con tavrel-render."
./build/render/tavrel-render --steps 8 "$picture"
echo "Immagine salvata in: $picture"
