#!/usr/bin/env bash
# Nothing is lost at the end: on a slow disk (every sync of a file held up
# 3 s, as a USB stick or a network home folder does), a picture saved just
# before 終了, SIGTERM (a logout), SIGINT, SIGHUP (its terminal gone) or its
# window destroyed by another program is on the disk whole once the
# program has ended with status 0; with the display gone in the middle, it
# is whole too, and told in Japanese; no process outlives its window; Qt's
# file dialog writes no settings; a display that cannot be reached is told
# in Japanese with status 1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
fail() { echo "ending check failed: $1"; exit 1; }

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
rm -rf "$HOME"
mkdir -p "$HOME"
REAL_APP=$APP
APP="$WORK/slow-disk"
cat >"$APP" <<EOF
#!/bin/sh
# The leak check cannot run under a tracer; the other tests keep it.
export ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0"
exec strace -f -qq -o /dev/null -e trace=fsync,fdatasync -e inject=fsync,fdatasync:delay_exit=3000000 "$REAL_APP" "\$@"
EOF
chmod +x "$APP"

zu_start_xvfb
trap e2e_cleanup EXIT

# Ctrl+S, the file name, Return; then $1 half a second later.
save_then() {
  local file="$WORK/$2.png" start
  rm -f "$file"
  # The tracer that slows the disk can lose its child on a loaded machine
  # ("delayed wait data set already"): one more start, traced afresh.
  if ! e2e_launch try; then
    echo "the traced start gave no window; starting it once more"
    pkill -KILL -P "$APP_PID" 2>/dev/null || true
    kill -KILL "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    e2e_launch
  fi
  e2e_click 718 509  # the keyboard to the window, by its maximum box
  xdotool key ctrl+s
  e2e_wait_window "画像として保存"
  xdotool key ctrl+a
  xdotool type --delay 5 "$file"
  xdotool key Return
  # The save dialog gone first: on a loaded machine it can take longer than
  # the half second, and a click meant for the window would land on it.
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^画像として保存$" >/dev/null 2>&1 || break
    sleep 0.05
  done
  sleep 0.5
  start=$(date +%s%N)
  case $1 in
    quit) xdotool mousemove --window "$WID" 756 552 click 1 ;;
    windowclose) xdotool windowclose "$WID" ;;
    display)
      zu_stop_xvfb
      ;;
    # To the program itself, not the tracer that started it.
    *) kill "-$1" "$(pgrep -P "$APP_PID" | head -n 1)" ;;
  esac
  if [ "$1" = display ]; then
    # Qt ends the program at once with status 1 when its display goes: the
    # file is written first and the loss told in Japanese.
    local status=0
    for _ in $(seq 600); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
    wait "$APP_PID" || status=$?
    APP_PID=""
    grep -q "画面との接続が切れました" "$WORK/app.log" || fail "the display's loss was not told in Japanese"
    ! grep -q "X11 connection broke" "$WORK/app.log" || fail "Qt's English shows: $(grep X11 "$WORK/app.log")"
    zu_start_xvfb
  else
    e2e_expect_end 600 "$1 during a save"
  fi
  [ -s "$file" ] || fail "$1 during a save lost the file"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "the file is not a whole PNG"
  identify "$file" >/dev/null 2>&1 || fail "the saved picture does not read back"
  # The end waited for the slow disk rather than the disk for nothing.
  [ $(( ($(date +%s%N) - start) / 1000000 )) -ge 1500 ] || fail "$1 did not wait for the slow disk (was it slow?)"
  echo "$1 during a save: the file is whole"
}

save_then quit quit
save_then TERM term
save_then INT int
save_then HUP hup
save_then windowclose windowclose
save_then display display

conf=$(find "$HOME" -name 'QtProject*' -o -name '*.conf' | head -n 1)
[ -z "$conf" ] || fail "settings were written: $conf"
echo "no settings written"

# A display that is set but cannot be reached.
status=0
env -u QT_QPA_PLATFORM DISPLAY=:1999 "$REAL_APP" >"$WORK/unreachable.out" 2>"$WORK/unreachable.err" || status=$?
[ "$status" -eq 1 ] || fail "an unreachable display ended with status $status, not 1"
grep -q "画面（DISPLAY=:1999）に接続できない" "$WORK/unreachable.err" || fail "no word in Japanese: $(cat "$WORK/unreachable.err")"
! grep -qi "could not\|platform plugin\|abort" "$WORK/unreachable.err" || fail "Qt's English text shows: $(cat "$WORK/unreachable.err")"
echo "an unreachable display is told in Japanese"
echo "ending: passed"
