#!/usr/bin/env bash
# The projector size: --scale 2 and 1.5 show the whole program that much
# larger and sharp; nothing is remembered for a start without it; a scale
# too large for the screen is brought down to the largest that fits, with a
# word, QT_SCALE_FACTOR too; a screen smaller than the window at 1 is told
# why the buttons are out of reach; and a command line the program does not
# take is refused.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export ZU_XVFB_SCREEN=2048x1536x24
export XDG_CONFIG_HOME="$WORK/config"  # whatever might be written, kept apart
rm -rf "$XDG_CONFIG_HOME"
zu_start_xvfb
trap e2e_cleanup EXIT

fail() { echo "$1"; exit 1; }

# The window's size, and the plane sharp: every pixel of a row across it is
# white or black (no grey of smoothing), a 1-pixel grid line F pixels wide.
check() {
  local scale=$1 w=$2 h=$3
  e2e_shot "scale-$scale"
  size=$(identify -format '%wx%h' "$WORK/scale-$scale.png")
  [ "$size" = "${w}x${h}" ] || fail "at $scale the window is $size, not ${w}x${h}"
  row=$(convert "$WORK/scale-$scale.png" -crop "$((w * 500 / 792))x1+$((w * 10 / 792))+$((h * 100 / 573))" \
    -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | sort | uniq -c)
  echo "$row" | awk '$2 != "FFFFFF" && $2 != "000000" { bad = 1 } END { exit bad }' ||
    fail "grey or coloured pixels across the plane at $scale: $row"
}

# 終了 at its place in the larger window; the program must end with status 0.
quit_at() {
  xdotool mousemove --window "$WID" "$(awk "BEGIN { print int(756 * $1) }")" "$(awk "BEGIN { print int(552 * $1) }")" click 1
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$APP_PID" 2>/dev/null && fail "終了 did not end the program at scale $1"
  wait "$APP_PID" || fail "the program ended with a failure at scale $1"
  APP_PID=""
}

APP_ARGS="--scale 2"
e2e_launch
check 2 1584 1146
quit_at 2
APP_ARGS="--scale 1.5"
e2e_launch
check 1.5 1188 860
quit_at 1.5
# Without the option: 1, whatever was asked before, and nothing written.
APP_ARGS=""
e2e_launch
check none 792 573
quit_at 1
[ ! -e "$XDG_CONFIG_HOME" ] || fail "the program wrote settings: $(find "$XDG_CONFIG_HOME")"

# A refused command line: usage and status 2, with or without a display,
# and nothing written.
for args in "--scale 7" "-scale 2" "--scale 2 --bogus" "picture.png"; do
  for display in "$DISPLAY" ""; do
    status=0
    # shellcheck disable=SC2086 # the arguments, one word each
    DISPLAY="$display" "$APP" $args >"$WORK/refused.out" 2>"$WORK/refused.txt" || status=$?
    [ "$status" -eq 2 ] || fail "'$args' (display '$display') ended with $status, not 2"
    grep -q "^使い方: zuhyoro" "$WORK/refused.txt" || fail "no usage after '$args'"
  done
done
[ ! -e "$XDG_CONFIG_HOME" ] || fail "a refused command line wrote settings"
DISPLAY="" "$APP" --help | grep -q "^使い方: zuhyoro" || fail "--help without a display"

# A 1280 x 1024 screen takes --scale 2 at 1.5, and says so.
zu_stop_xvfb
export ZU_XVFB_SCREEN=1280x1024x24
zu_start_xvfb
: >"$WORK/app.log"
APP_ARGS="--scale 2"
e2e_launch
check fitted 1188 860
quit_at 1.5
grep -q "倍率 2 では画面に収まらないため、1.5 で表示します。" "$WORK/app.log" || fail "no word on the smaller scale: $(cat "$WORK/app.log")"

# A scale set for every Qt program, too large for a 1024 x 768 screen: brought
# down as --scale is, and said.
zu_stop_xvfb
export ZU_XVFB_SCREEN=1024x768x24
zu_start_xvfb
: >"$WORK/app.log"
APP_ARGS=""
QT_SCALE_FACTOR=3 e2e_launch
check env 990 716
quit_at 1.25
grep -q "QT_SCALE_FACTOR=3 では画面に収まらないため、1.25 で表示します。" "$WORK/app.log" ||
  fail "no word on the scale brought down: $(cat "$WORK/app.log")"

# A screen smaller than the window at 1: nothing can be brought down, so it
# is said why the buttons are out of reach, in a box and on standard error.
zu_stop_xvfb
export ZU_XVFB_SCREEN=640x480x24
zu_start_xvfb
: >"$WORK/app.log"
e2e_launch
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "^お願い$" >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name "^お願い$" >/dev/null 2>&1 || fail "no box on the screen too small"
grep -q "この画面（640×480）にはズヒョロのウィンドウが収まらず、一部のボタンに届きません。 画面の解像度を 808×613 以上にしてください。" \
  "$WORK/app.log" || fail "no word on the screen too small: $(cat "$WORK/app.log")"
xdotool key Return
kill "$APP_PID"
wait "$APP_PID" || true
APP_PID=""
echo "scale checks passed"
