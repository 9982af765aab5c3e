#!/usr/bin/env bash
# Random use with real input: a seeded, bounded stream of clicks on every
# control, typing into the dialogs and the combo box, Enter/Esc/Tab, drags and
# right clicks on the plane, and printing to a PDF. After every hundred
# events the program must be alive and answer (its window repaints after
# being unmapped and mapped again); at the end "終了" ends it with status 0.
# EVENTS (default 300) and SEED (default 1) set the stream.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
EVENTS=${EVENTS:-300}
SEED=${SEED:-1}
RANDOM=$SEED
# The PDFs of an earlier run would bring up the save dialog's overwrite question.
rm -f "$WORK"/random-*.pdf
e2e_start

# Centres of the controls, in the main window.
controls=(
  "697 148" "752 148" "724 192" "724 232" "725 272" "701 312" "748 312"  # the seven kinds
  "724 352"            # erase
  "725 420" "724 452"  # zoom
  "712 44" "712 68"    # lines / points
  "772 56"             # the point button
  "758 509"            # the combo box's arrow
)
keys=(Return Return Escape Escape Tab Tab 1 2 3 0 minus period BackSpace Down Up space)
prints=0
restarts=0

rand() { echo $((RANDOM % $1)); }

plane_point() { echo "$((10 + $(rand 640))) $((40 + $(rand 520)))"; }

answers() {
  xdotool windowunmap --sync "$WID" >/dev/null 2>&1 || true
  xdotool windowmap --sync "$WID" >/dev/null 2>&1 || true
  for _ in $(seq 600); do
    e2e_alive
    if import -window "$WID" "$WORK/alive.png" 2>/dev/null &&
       echo "2 300 00FF00 0 background" | "$PIXELCHECK" "$WORK/alive.png" >/dev/null; then
      return 0
    fi
    sleep 0.2
  done
  echo "the program no longer repaints"
  exit 1
}

# Esc ends a coefficient dialog only from a box, so Tab walks the focus on.
close_dialogs() {
  for _ in 1 2 3 4 5 6 7 8; do xdotool key Escape Tab; done
  xdotool key Escape
  e2e_settle 0.2
}

print_to_pdf() {
  prints=$((prints + 1))
  close_dialogs
  answers  # idle: a click during long work would be dropped
  e2e_print_without_printer "R$SEED" 1200
  xdotool key ctrl+a
  xdotool type --delay 5 "$WORK/random-$prints.pdf"
  xdotool key Return
  e2e_settle 0.5
}

# Input to the program. Once a Return on a focused 終了 has closed the
# window, the program takes no more: what was meant for it is dropped.
send() {
  xdotool "$@" 2>/dev/null && return 0
  xdotool getwindowname "$WID" >/dev/null 2>&1 && { echo "xdotool $* failed"; exit 1; }
  return 0
}

for i in $(seq "$EVENTS"); do
  r=$(rand 100)
  if [ "$r" -lt 40 ]; then
    read -r x y <<<"${controls[$(rand ${#controls[@]})]}"
    send mousemove --window "$WID" "$x" "$y" click 1
  elif [ "$r" -lt 70 ]; then
    send key "${keys[$(rand ${#keys[@]})]}"
  elif [ "$r" -lt 78 ]; then
    send type --delay 5 -- "$(( $(rand 200) - 100 ))"
  elif [ "$r" -lt 86 ]; then
    read -r x y <<<"$(plane_point)"
    send mousemove --window "$WID" "$x" "$y" mousedown 1
    for _ in 1 2 3 4; do
      read -r x y <<<"$(plane_point)"
      send mousemove --window "$WID" "$x" "$y"
    done
    send mouseup 1
  elif [ "$r" -lt 91 ]; then
    read -r x y <<<"$(plane_point)"
    send mousemove --window "$WID" "$x" "$y" click 3
  elif [ "$r" -lt 98 ]; then
    send mousemove --window "$WID" 718 509 click 1
    send key ctrl+a
    send type --delay 5 "$(rand 60)"
  elif [ "$prints" -lt 3 ]; then
    print_to_pdf
  fi
  # Return on a focused 終了 ends the program, as it should: start it again.
  if ! xdotool getwindowname "$WID" >/dev/null 2>&1; then
    for _ in $(seq 200); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
  fi
  if ! kill -0 "$APP_PID" 2>/dev/null; then
    status=0
    wait "$APP_PID" || status=$?
    [ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat "$WORK/app.log"; exit 1; }
    restarts=$((restarts + 1))
    e2e_launch
  fi
  if [ $((i % 100)) -eq 0 ]; then
    answers
    echo "$i events: alive"
  fi
  sleep 0.01
done

# Close whatever the stream left open, then end with "終了".
close_dialogs
answers
e2e_quit
echo "random use: $EVENTS events, seed $SEED, $prints prints, $restarts ends by 終了 and starts again: passed"
