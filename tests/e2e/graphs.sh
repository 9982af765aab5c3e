#!/usr/bin/env bash
# Adding graphs through their dialogs with real keys in a real X server.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start

wait_dialog() { e2e_wait_window "$1"; }

# 中１Ａ, type 2 (the default 1 is selected), Enter: y = 2x in red.
e2e_click 697 148
wait_dialog "中１Ａ"
xdotool type --delay 30 "2"
xdotool key Return
e2e_settle
e2e_alive
e2e_shot one_graph
{
  # y = 2x at x = 3 (y = 6) and x = -4 (y = -8).
  echo "326 178 800000 2 graph at x=3"
  echo "186 458 800000 2 graph at x=-4"
  # Legend line 0: the formula written in red on its box.
  echo "$((5 + 600)) $((35 + 24 + 16)) 800000 14 legend text"
  echo "$((5 + 530)) $((35 + 24 + 2)) FFE0C0 0 legend box"
} | e2e_check one_graph

# 中２ with the focus walk: a = 2 (the working coefficient, kept), Enter,
# b = -3, Enter: y = 2x - 3 in purple.
e2e_click 724 192
wait_dialog "中２"
xdotool key Return
xdotool type --delay 30 -- "-3"
xdotool key Return
e2e_settle
e2e_shot two_graphs
{
  # y = 2x - 3 at x = 3 (y = 3) and x = 5 (y = 7).
  echo "326 239 800080 2 second graph at x=3"
  echo "366 157 800080 2 second graph at x=5"
  echo "$((5 + 600)) $((35 + 64 + 16)) 800080 14 second legend line"
} | e2e_check two_graphs

# Esc cancels: nothing new is drawn.
e2e_click 724 232
wait_dialog "中３"
xdotool key Escape
e2e_settle
e2e_alive
e2e_quit

# The same two graphs from a link on the command line, as a desktop entry
# opens a zuhyoro: link: drawn as typed, in the same colours.
LINK='zuhyoro:#zu=1&max=13&draw=lines&c=2&n=2&g=0:2:lines:0:1&g=2:2,-3:lines:0:2'
LINK="$LINK&s=$(python3 -c 'import sys
h = 2166136261
for c in sys.argv[1].split("#", 1)[1].encode(): h = ((h ^ c) * 16777619) & 0xffffffff
print("%08x" % h)' "$LINK")"
APP_ARGS="$LINK" e2e_launch
e2e_shot from_link
{
  echo "326 178 800000 2 graph at x=3"
  echo "326 239 800080 2 second graph at x=3"
  echo "$((5 + 600)) $((35 + 64 + 16)) 800080 14 second legend line"
} | e2e_check from_link
e2e_quit
echo "graphs: passed"
