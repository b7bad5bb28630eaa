#!/usr/bin/env bash
# The real program in a real X server: Figura > Esempi > Felce chosen with the mouse, the shown
# figure checked on a screenshot against the example shown as the window shows it.
# Usage: e2e_examples.sh TAVREL E2E_EXAMPLE_CHECK WORKDIR
set -euo pipefail
tavrel=$1 check=$2 work=$3
mkdir -p "$work"

# Where the items stand, as the window lays them out (offscreen, no display needed).
eval "$(LC_ALL=it_IT.UTF-8 "$check" layout felce)"
echo "Figura at $title_x,$title_y; Esempi at $esempi_x,$esempi_y in a menu $menu_width wide; item $item_dy below"

source "$(dirname "$0")/e2e_session.sh"

# Figura: its popup opens below the title; Esempi: a click opens the submenu beside it, its first
# item level with Esempi; then the example's item.
xdotool mousemove --sync $((X + title_x)) $((Y + title_y)) click 1
sleep 0.5
xdotool mousemove --sync $((X + title_left + esempi_x - 5)) $((Y + menu + esempi_y))
xdotool mousemove --sync $((X + title_left + esempi_x)) $((Y + menu + esempi_y)) click 1
sleep 1
import -window root "$work/submenu.png"
xdotool mousemove --sync $((X + title_left + menu_width + 40)) $((Y + menu + esempi_top + item_dy)) click 1
until_shown "$work/example.png" "$check" "$work/example.png" "$X" $((Y + menu)) felce

# The window still runs, and closes through its menu.
close_through_menu
