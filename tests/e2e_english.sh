#!/usr/bin/env bash
# The real program in a real X server under an English speaker's settings: the main window's
# English title, the Figure menu's English items opening the detailed view and the editor by their
# keys, and the program ended through Main > Exit.
# Usage: e2e_english.sh TAVREL WORKDIR
set -euo pipefail
tavrel=$1 work=$2
mkdir -p "$work"

session_env="-u LC_ALL -u LC_MESSAGES LANGUAGE=en LANG=en_US.UTF-8"
session_title="Building fractals with three maps"
source "$(dirname "$0")/e2e_session.sh"

# Alt+F opens Figure; KEY is the item's underlined letter; a window titled TITLE must show.
open_from_figure() {
  local key=$1 title=$2
  xdotool windowfocus --sync "$window"
  xdotool key alt+f
  sleep 0.5
  xdotool key "$key"
  if ! timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null; then
    echo "Figure > $key did not open a window titled '$title'"; exit 1
  fi
  echo "Figure > $key opened '$title'"
}
open_from_figure d "Detailed view"
open_from_figure g "Map editor"

# Main > Exit, by their English keys.
xdotool windowfocus --sync "$window"
xdotool key alt+m
sleep 0.5
xdotool key x
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "the program did not exit through Main > Exit"; exit 1; fi
wait "$app"
app=""
echo "the program exited through Main > Exit"
