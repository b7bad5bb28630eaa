# Sourced by the end-to-end scripts, after tavrel and work are set: a private X server on a
# display number it picks itself (so no other server or test can hold it), the program started in
# it with Italian settings, both ended when the script exits. Leaves DISPLAY, app, window, menu
# (the menu bar's height) and X, Y, WIDTH, HEIGHT of the main window's client area. A script may
# set screen (WIDTHxHEIGHTxDEPTH) first for another screen size, and session_env (env's arguments)
# with session_title (the main window's title they give) for other language settings.
Xvfb -displayfd 3 -screen 0 "${screen:-1024x768x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
# The server takes clients before the program starts: on a loaded machine this can lag.
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || {
  echo "Xvfb on $DISPLAY takes no clients; running: $(kill -0 "$xvfb" 2>/dev/null && echo yes || echo no)"
  cat "$work/xvfb.log"; exit 1; }

# Italian settings: the dialog's texts use a decimal comma. What the program remembers goes into
# the test's own folder, fresh unless the script keeps it (keep_config); a script may give the
# program arguments (tavrel_args).
[ -n "${keep_config:-}" ] || rm -rf "$work/config"
mkdir -p "$work/config"
export XDG_CONFIG_HOME=$work/config
# shellcheck disable=SC2086
env ${session_env:-LC_ALL=it_IT.UTF-8} "$tavrel" ${tavrel_args[@]+"${tavrel_args[@]}"} >"$work/tavrel.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "${session_title:-Costruzione di frattali}")
window=${window%%$'\n'*}
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT of the client window
menu=$((HEIGHT - 505))                                  # the client area below the menu bar is 505 high
echo "window at $X,$Y size ${WIDTH}x$HEIGHT, menu bar $menu on display $DISPLAY"

# The program still runs, and ends through its menu: Alt+P, then "Esci".
close_through_menu() {
  kill -0 "$app"
  xdotool key --window "$window" alt+p
  sleep 0.3
  xdotool key e
  for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then echo "the program did not exit through Principale > Esci"; exit 1; fi
  wait "$app"
  app=""
  echo "the program exited through its menu"
}

# Screenshots of the screen into FILE until CHECK ARGS... (which reads FILE) passes, for up to 20 s:
# on a busy machine the program may not have drawn yet. Prints the last try's output (its errors
# too when no try passed) and fails if no try passed.
until_shown() {
  local file=$1; shift
  for _ in $(seq 40); do
    import -window root "$file"
    if "$@" >"$work/until_shown.out" 2>"$work/until_shown.err"; then cat "$work/until_shown.out"; return 0; fi
    sleep 0.5
  done
  cat "$work/until_shown.out" "$work/until_shown.err"
  return 1
}

# A screenshot of window $1 into $2 once its picture has stopped changing (two shots 0.7 s apart
# alike), for up to 30 tries.
settled_shot_of() {
  for _ in $(seq 30); do
    import -window "$1" "$work/shot-a.png"
    sleep 0.7
    import -window "$1" "$work/shot-b.png"
    if [ "$(compare -metric AE "$work/shot-a.png" "$work/shot-b.png" null: 2>&1)" = "0" ]; then
      mv "$work/shot-b.png" "$2"
      return
    fi
  done
  echo "the picture never settled"
  exit 1
}

# FILE opened with Ctrl+O: its whole path typed into the file dialog's name field, then Enter, as
# a user does; fails if the dialog stays open. A click on the "Passo" label, beside the picture,
# then closes the name field's completion list, which may outlive the dialog.
open_through_dialog() {
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+o
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "Apri trasformazioni")
  dialog=${dialog%%$'\n'*}
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool type --delay 20 "$1"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 50); do xdotool search --onlyvisible --name "Apri trasformazioni" >/dev/null 2>&1 || break; sleep 0.1; done
  if xdotool search --onlyvisible --name "Apri trasformazioni" >/dev/null 2>&1; then echo "the file dialog stayed open"; exit 1; fi
  xdotool mousemove --sync $((X + 520)) $((Y + menu + 10)) click 1
}
