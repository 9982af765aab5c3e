# Helpers for the end-to-end checks: the real program in a real X server,
# driven with real input. Expects APP, PIXELCHECK and WORK to be set.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/deps.sh"
# No session bus of the machine's: where one is missing, libdbus would
# autolaunch a daemon of its own (dbus-x11), which outlives the program and
# holds up a tracer that waits for all its children. A check that starts a
# bus of its own (ZU_OWN_BUS) keeps it.
[ -n "${ZU_OWN_BUS:-}" ] || export DBUS_SESSION_BUS_ADDRESS="disabled:"

e2e_cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  zu_stop_xvfb
}

# Starts the program and waits for its main window; sets APP_PID and WID.
e2e_start() {
  zu_start_xvfb
  trap e2e_cleanup EXIT
  e2e_launch
}

# Starts the program on the running server and waits for its main window;
# with "try", a window that does not come is told by the status instead.
e2e_launch() {
  local tries=2
  while :; do
    # shellcheck disable=SC2086 # the arguments, one word each
    env -u QT_QPA_PLATFORM "$APP" ${APP_ARGS:-} >>"$WORK/app.log" 2>&1 &
    APP_PID=$!
    WID=""
    for _ in $(seq 600); do
      WID=$(xdotool search --name '^ズヒョロ\(x\.Korabu\)$' 2>/dev/null | head -n 1 || true)
      [ -n "$WID" ] && break
      kill -0 "$APP_PID" 2>/dev/null || break
      sleep 0.05
    done
    # A fresh virtual server on a loaded machine has once refused the
    # program's first connection although it answered xdpyinfo: the program
    # said so and ended, and is started once more.
    tries=$((tries - 1))
    if [ -z "$WID" ] && [ "$tries" -gt 0 ] && ! kill -0 "$APP_PID" 2>/dev/null &&
      tail -n 3 "$WORK/app.log" | grep -q "に接続できないため起動できません"; then
      echo "the program could not reach the display just started; starting it once more"
      wait "$APP_PID" 2>/dev/null || true
      sleep 0.5
      continue
    fi
    break
  done
  if [ -z "$WID" ]; then
    [ "${1:-}" = try ] && return 1
    echo "main window did not appear"; cat "$WORK/app.log"; exit 1
  fi
  e2e_settle
}

# Waits until the program has handled everything sent so far: a window
# property round trip through the server, then a short pause for repaints.
e2e_settle() {
  xdotool sync >/dev/null 2>&1 || true
  sleep "${1:-0.4}"
}

# Screenshot of the main window's inside into $WORK/$1.png.
e2e_shot() {
  e2e_settle 0.3
  import -window "$WID" "$WORK/$1.png"
}

# Pixel checks (lines on stdin) against screenshot $1.
e2e_check() {
  "$PIXELCHECK" "$WORK/$1.png" || { echo "pixel checks failed on $1.png"; exit 1; }
}

# A click at (x, y) of the main window; button 1 unless given.
e2e_click() {
  xdotool mousemove --window "$WID" "$1" "$2" click "${3:-1}"
  e2e_settle
}

e2e_alive() {
  kill -0 "$APP_PID" 2>/dev/null || { echo "the program died"; cat "$WORK/app.log"; exit 1; }
}

# Clicks "終了" and expects the program to end with status 0.
e2e_quit() {
  e2e_click 756 552
  local status=0
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
}

# Waits, at most $1 tries 0.05 s apart, for the program to end, and expects
# status 0; $2 says what ended it, for the failure.
e2e_expect_end() {
  local status=0
  for _ in $(seq "$1"); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$APP_PID" 2>/dev/null && { echo "$2 did not end the program"; exit 1; }
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || { echo "$2: the program ended with status $status"; exit 1; }
}

# Waits for a visible window titled $1 (at most $2 tries 0.05 s apart, 300
# unless given) and gives it the keyboard.
e2e_wait_window() {
  local d=""
  for _ in $(seq "${2:-300}"); do
    d=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$d" ] && break
    sleep 0.05
  done
  [ -n "$d" ] || { echo "window $1 did not appear"; import -window root "$WORK/no-window.png" || true; exit 1; }
  xdotool windowfocus --sync "$d" 2>/dev/null || true
  e2e_settle 0.2
}

# 印刷 with the name $1 where there is no printer: the name prompt, then the
# box (titled 印刷 too) that says so, then the save dialog, given the
# keyboard. $2 tries 0.05 s apart for each window (300 unless given).
e2e_print_without_printer() {
  e2e_click 692 552
  e2e_wait_window "印刷" "${2:-300}"
  local prompt told=""
  prompt=$(xdotool search --onlyvisible --name '^印刷$' | head -n 1)
  xdotool type --delay 10 "$1"
  xdotool key Return
  for _ in $(seq "${2:-300}"); do
    told=$(xdotool search --onlyvisible --name '^印刷$' 2>/dev/null | grep -vx "$prompt" | head -n 1 || true)
    [ -n "$told" ] && break
    sleep 0.05
  done
  [ -n "$told" ] || { echo "no word that there is no printer"; exit 1; }
  xdotool windowfocus --sync "$told" 2>/dev/null || true
  e2e_settle 0.2
  xdotool key Return
  e2e_wait_window "PDFとして保存" "${2:-300}"
}
