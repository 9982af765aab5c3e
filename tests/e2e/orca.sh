#!/usr/bin/env bash
# A lesson by keys alone, heard by a real screen reader: Debian's Orca on a
# session bus of this check's own, speech-dispatcher's dummy output, Orca's
# debug log read for what it spoke. 点で描く; Tab to 中１Ａ, Enter, 2, Enter;
# Space three times on 点を打つ; 拡大; Ctrl+T and two cells of 表; back on
# the plane, its arrows read y at x = 3.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# Orca and the program on one session bus, which this check starts itself.
if [ -z "${ZU_OWN_BUS:-}" ]; then
  exec env ZU_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
fail() { echo "screen reader check failed: $1"; echo "--- what Orca said:"; spoken; exit 1; }

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/run"
rm -rf "$HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Speech goes nowhere; Orca's log keeps every word it sent.
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
LOG="$WORK/orca.log"
rm -f "$LOG"
spoken() { tr -d '\r' <"$LOG" 2>/dev/null | sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{.*/\1/p" || true; }
# Waits until Orca has said something with all of $1 in it since line $2 of its words.
heard() {
  for _ in $(seq 100); do
    spoken | tail -n +"$2" | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "Orca did not say 「$1」"
}
mark() { spoken | wc -l | awk '{print $1 + 1}'; }

zu_start_xvfb
openbox >"$WORK/openbox.log" 2>&1 &
WM=$!
# Orca writes its log in blocks to a file, a line at a time to a terminal:
# it runs on one of script's, which hands each line on to the log at once.
# --replace: an Orca of another check that has ended may linger unreaped.
script -q -f -e -c "orca --replace --debug-file=/dev/tty" "$LOG" </dev/null >"$WORK/orca.out" 2>&1 &
ORCA=$!
stop() {
  pkill -P "$ORCA" 2>/dev/null || true
  kill "$ORCA" "$WM" 2>/dev/null || true
  wait "$ORCA" 2>/dev/null || true
  # The speech server Orca started lives by its own pid file, in our folder.
  kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)" 2>/dev/null || true
  e2e_cleanup
}
trap stop EXIT
for _ in $(seq 150); do grep -q "SPEECH OUTPUT: 'Screen reader on" "$LOG" 2>/dev/null && break; sleep 0.1; done
grep -q "SPEECH OUTPUT: 'Screen reader on" "$LOG" || { cat "$WORK/orca.out"; echo "Orca did not start"; exit 1; }
# Qt speaks to the screen reader's bus without asking the desktop's settings.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
zu_start_xvfb() { :; }
e2e_launch
xdotool windowactivate --sync "$WID" 2>/dev/null || true
heard "ズヒョロ(x.Korabu)" 1
sleep 1
# Back from the first control to the plane, a Tab stop with its words; on again.
at=$(mark); xdotool key shift+Tab
heard "座標平面" "$at"
heard "最大値 13、x も y も −13 から 13 まで。" "$at"
at=$(mark); xdotool key Tab
heard "線で描く" "$at"

# 点で描く first: 点を打つ is pressed for a graph drawn in points.
at=$(mark); xdotool key Down
heard "点で描く" "$at"
at=$(mark); xdotool key Tab
heard "中１Ａ" "$at"
at=$(mark); xdotool key Return
heard "ａの値を入力しなさい" "$at"
at=$(mark); xdotool key ctrl+a; xdotool type --delay 40 "2"; xdotool key Return
heard "グラフをかきました。y = 2 x。" "$at"
at=$(mark); xdotool key shift+Tab
heard "点を打つ" "$at"
for n in 2 3 4; do
  at=$(mark); xdotool key space
  heard "点を打ちました。$n 回目。" "$at"
done
# The keys stayed on 点を打つ: nine more Tabs reach 拡大.
at=$(mark)
for _ in $(seq 9); do xdotool key Tab; done
heard "拡大" "$at"
at=$(mark); xdotool key space
heard "最大値 12。" "$at"
at=$(mark); xdotool key ctrl+t
e2e_wait_window "表"
heard "表" "$at"
at=$(mark); xdotool key ctrl+Home Down
heard "x が −11 のとき、y = 2 x は −22" "$at"
at=$(mark); xdotool key Down
heard "x が −10 のとき、y = 2 x は −20" "$at"
# Back on the plane, y at x = 3 by its keys: x = 0 first, then three grid lines.
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$WID" 2>/dev/null || true
for _ in $(seq 20); do
  at=$(mark); xdotool key Tab; sleep 0.4
  spoken | tail -n +"$at" | grep -qF "座標平面" && break
done
spoken | tail -n +"$at" | grep -qF "座標平面" || fail "Tab did not come round to the plane"
at=$(mark); xdotool key Right
heard "y = 2 x。x が 0 のとき、y は 0。" "$at"
at=$(mark); xdotool key Right Right Right
heard "x が 3 のとき、y は 6。" "$at"
at=$(mark); xdotool key Escape
heard "なぞるのをやめました。" "$at"
# Each announcement once: the graph drawn is not said twice.
[ "$(spoken | grep -cF "グラフをかきました。")" -eq 1 ] || fail "the graph drawn was said more than once"
e2e_alive
spoken >"$WORK/spoken.txt"
echo "Orca heard the lesson"
