#!/usr/bin/env bash
# Zooming with the buttons and by typing into the combo box, and erasing a
# graph, with real input in a real X server.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start

# y = x through 中１Ａ (the default 1, Enter).
e2e_click 697 148
e2e_wait_window "中１Ａ"
xdotool key Return
e2e_settle

# Type 5 into the combo box: the grid goes to steps of 0.5.
e2e_click 718 509
xdotool key ctrl+a
xdotool type --delay 50 "5"
e2e_settle
e2e_shot max5
# At 5 the plane spans x -5..7.5 over 653 pixels: 52.24 per unit; y 5..-5.05
# over 533: 53.03 per unit.
{
  echo "$((5 + 313)) $((35 + 100)) 000000 1 solid grid line at x=1"
  echo "$((5 + 261 + 13)) $((35 + 100)) FFFFFF 0 no grid between 0 and 0.5"
  echo "$((5 + 314)) $((35 + 212)) 800000 2 y = x at (1, 1)"
  echo "$((5 + 622)) $((35 + 24 + 10)) 800000 8 legend line 0"
} | e2e_check max5

# 縮小 twice, then 拡大 once: maximum 6, whole-number grid.
e2e_click 724 452
e2e_click 724 452
e2e_click 725 420
e2e_shot max6
# At 6: x -6..9 over 653 pixels, 43.53 per unit: grid at x = 1 and 2.
{
  echo "$((5 + 305)) $((35 + 100)) 000000 1 grid x=1"
  echo "$((5 + 348)) $((35 + 100)) 000000 1 grid x=2"
  echo "$((5 + 283)) $((35 + 100)) FFFFFF 0 nothing at x=0.5"
} | e2e_check max6

# グラフ消去: the graph and its legend line go.
e2e_click 724 352
e2e_shot erased
{
  echo "$((5 + 600)) $((35 + 24 + 16)) FFE0C0 0 legend line 0 empty"
  echo "$((5 + 560)) $((35 + 24 + 8)) FFE0C0 0 legend line 0 empty"
  echo "$((5 + 283)) $((35 + 244)) FFFFFF 0 y = x gone at (0.5, 0.5)"
} | e2e_check erased
e2e_alive
e2e_quit
echo "view: passed"
