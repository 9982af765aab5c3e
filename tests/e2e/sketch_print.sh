#!/usr/bin/env bash
# A stroke dragged with the real mouse, wiped by a right click; printing to a
# PDF (no printer here) with the pupil's name.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rm -f "$WORK/print.pdf"
e2e_start

xdotool mousemove --window "$WID" 200 210 mousedown 1
for x in $(seq 205 5 300); do xdotool mousemove --window "$WID" "$x" 210; done
xdotool mouseup 1
e2e_shot stroke
{
  echo "250 210 FF00FF 1 the stroke"
  echo "295 210 FF00FF 1 its end"
} | e2e_check stroke

e2e_click 100 500 3
e2e_shot wiped
echo "250 210 FFFFFF 0 stroke gone" | e2e_check wiped

# No printer here: a box says so before the save dialog.
e2e_print_without_printer Taro
xdotool key ctrl+a
xdotool type --delay 10 "$WORK/print.pdf"
xdotool key Return
for _ in $(seq 100); do
  [ -s "$WORK/print.pdf" ] && break
  sleep 0.05
done
e2e_settle
[ -s "$WORK/print.pdf" ] || { echo "no PDF was written"; exit 1; }
page=$(pdftotext "$WORK/print.pdf" -)
grep -q "名前：Taro" <<<"$page" || { echo "the name is not on the page"; exit 1; }
e2e_alive
e2e_quit
echo "sketch and print: passed"
