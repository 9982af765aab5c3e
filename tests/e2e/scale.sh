#!/usr/bin/env bash
# The projector size: --scale 2 and 1.5 show the whole program that much
# larger and sharp, and the last scale is remembered for a start without it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export ZU_XVFB_SCREEN=2048x1536x24
export XDG_CONFIG_HOME="$WORK/config"  # the remembered scale, kept apart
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
# Without the option: the last scale, 1.5.
APP_ARGS=""
e2e_launch
check remembered 1188 860
quit_at 1.5
# A scale that is not offered is refused with a word.
if "$APP" --scale 7 2>"$WORK/refused.txt"; then fail "--scale 7 was taken"; fi
grep -q -- "--scale" "$WORK/refused.txt" || fail "no word on --scale 7"
echo "scale checks passed"
