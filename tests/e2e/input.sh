#!/usr/bin/env bash
# No input is lost, with real clicks and keys in a real X server: a click on
# 終了 right behind the heaviest redraw ends the program, digits typed at a
# pupil's pace all reach the maximum, and the program runs no threads of its
# own, only Qt's.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start

# Only Qt's own threads: the main one, its X event queue and D-Bus.
threads_are_qts() {
  local name
  for task in /proc/"$APP_PID"/task/*; do
    name=$(cat "$task/comm")
    case "$name" in
      zuhyoro | QXcbEventQueue | QDBusConnection) ;;
      *) echo "a thread of the program's own: $name"; exit 1 ;;
    esac
  done
}

# 点で描く, then ten graphs y = x² (中３, the default 1), each pressed to its
# twentieth pass while it is the newest.
e2e_click 720 68
for _ in $(seq 10); do
  e2e_click 724 232
  e2e_wait_window "中３"
  xdotool key Return
  e2e_settle 0.2
  xdotool mousemove --window "$WID" 772 56 click --repeat 19 --delay 30 1
  e2e_settle 0.2
done
e2e_alive
threads_are_qts

# A right click redraws all ten with their twenty passes; 終了 follows at once.
xdotool mousemove --window "$WID" 300 300 click 3 mousemove --window "$WID" 756 552 click 1
status=0
for _ in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && { echo "終了 behind a redraw did not end the program"; exit 1; }
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }

# "50" typed into the maximum at 120 ms a key: the plane is drawn for 50, not
# 5 (where the grid line at x = -4.5 would be dotted) or 0.
e2e_launch
e2e_click 718 509
xdotool key ctrl+a
xdotool type --delay 120 "50"
e2e_shot typed50
{
  echo "31 135 000000 1 grid x=-45 solid at 50"
  echo "31 136 000000 1 grid x=-45 solid at 50"
  echo "31 137 000000 1 grid x=-45 solid at 50"
} | e2e_check typed50
threads_are_qts
e2e_quit
echo "input: passed"
