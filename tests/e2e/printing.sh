#!/usr/bin/env bash
# Printing through a real print system (a private CUPS daemon with a PDF
# queue): the print system's calls when it prints, is paused, refuses and
# stops answering in the middle of a job (print_system_tests); then the
# program itself, ended right after the name is given: the page still
# prints, the program ends with status 0, and no file is left behind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
fail() { echo "printing check failed: $1"; exit 1; }
trap 'cups_stop; e2e_cleanup' EXIT
cups_start "$WORK/cups" >"$WORK/cups.log" 2>&1 || { cat "$WORK/cups.log"; exit 1; }

# A proxy before the daemon that can freeze it at a chosen request.
export ZU_IPP_PROXY="$WORK/proxy.sock" ZU_IPP_PROXY_CONTROL="$WORK/proxy.rule"
echo pass >"$ZU_IPP_PROXY_CONTROL"
/usr/bin/python3 "$(dirname "$0")/ipp_proxy.py" "$ZU_IPP_PROXY" "$CUPS_SERVER" "$ZU_IPP_PROXY_CONTROL" &
PROXY_PID=$!
trap 'kill "$PROXY_PID" 2>/dev/null || true; cups_stop; e2e_cleanup' EXIT
for _ in $(seq 50); do [ -S "$ZU_IPP_PROXY" ] && break; sleep 0.1; done
"$PRINT_SYSTEM_TESTS" || fail "the print system's tests"
cupsenable ZuhyoroPDF
cupsaccept ZuhyoroPDF

# 終了 within a tenth of a second of the name.
export TMPDIR="$WORK/tmp" XDG_RUNTIME_DIR="$WORK/runtime"
rm -rf "$TMPDIR" "$XDG_RUNTIME_DIR"
mkdir -p "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
stamp="$WORK/started"
touch "$stamp"
sleep 1
zu_start_xvfb
e2e_launch
e2e_click 692 552
e2e_wait_window "印刷"
xdotool type --delay 10 "Sato"
xdotool key Return
sleep 0.1
xdotool mousemove --window "$WID" 756 552 click 1
e2e_expect_end 400 "終了 after the name"
pdf=""
for _ in $(seq 300); do
  pdf=$(find "$CUPS_OUT" -maxdepth 1 -name '*.pdf' -newer "$stamp" | head -n 1)
  [ -n "$pdf" ] && break
  sleep 0.1
done
[ -n "$pdf" ] || fail "the page ended with the program: nothing printed"
left=$(find "$TMPDIR" -mindepth 1 | head -n 1)
[ -z "$left" ] || fail "a file was left behind: $left"
echo "ended right after the name: the page printed, nothing left behind"

# The same with a print system that has stopped answering: the program does
# not end before it has said so (and offered the PDF instead).
kill -STOP "$CUPSD_PID"
e2e_launch
e2e_click 692 552
e2e_wait_window "印刷"
prompt=$(xdotool search --onlyvisible --name '^印刷$' | head -n 1)
xdotool type --delay 10 "Sato"
xdotool key Return
sleep 0.1
xdotool mousemove --window "$WID" 756 552 click 1
told=""
for _ in $(seq 200); do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended without a word on the print"
  told=$(xdotool search --onlyvisible --name '^印刷$' 2>/dev/null | grep -vx "$prompt" | head -n 1 || true)
  [ -n "$told" ] && break
  sleep 0.05
done
[ -n "$told" ] || fail "no word on the print that found no answer"
xdotool windowfocus --sync "$told" 2>/dev/null || true
e2e_settle 0.2
xdotool key Return
e2e_wait_window "PDFとして保存"
xdotool key Escape
e2e_expect_end 200 "終了 once the print was told"
kill -CONT "$CUPSD_PID"
echo "ended while the print system was silent: the print's loss was told first"
echo "printing: passed"
