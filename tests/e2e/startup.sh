#!/usr/bin/env bash
# The start window in a real X server: layout colours, the plane at 13, and
# the exit button with real input.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start
e2e_shot start

# Window coordinates: the surface's inside starts at (5, 35).
axis_x=$((5 + 261))   # x = 0 at maximum 13
axis_y=$((35 + 265))  # y = 0
{
  echo "2 300 00FF00 0 background left of the plane"
  echo "661 300 00FF00 0 background right of the plane"
  echo "300 570 00FF00 0 background below the plane"
  echo "605 320 FFFFFF 0 legend strip"
  echo "$((5 + 300)) $((35 + 30)) FFFFFF 1 inside a grid cell"
  for top in 24 64 104 144 184 312 352 392 432 472; do
    echo "$((5 + 560 + 36)) $((35 + top + 16)) FFE0C0 0 legend line at $top"
  done
  echo "$axis_x $((35 + 100)) 000000 0 y axis"
  echo "$((5 + 100)) $axis_y 000000 0 x axis"
  # Grid lines at x = 1 and x = -7, and at y = 3.
  echo "$((5 + 281)) $((35 + 50)) 000000 1 grid x=1"
  echo "$((5 + 120)) $((35 + 50)) 000000 1 grid x=-7"
  echo "$((5 + 200)) $((35 + 204)) 000000 1 grid y=3"
} | e2e_check start
e2e_quit

# Under LANG=C (or a locale that is not installed) the window's title still
# reaches the window manager whole: WM_NAME as well as _NET_WM_NAME.
for locale in C ja_JP.NOT-INSTALLED; do
  LANG=$locale LC_ALL=$locale e2e_launch
  title=$(xprop -id "$WID" WM_NAME)
  case $title in
    *'"ズヒョロ(x.Korabu)"') ;;
    *) echo "under LANG=$locale the title reads $title"; exit 1 ;;
  esac
  e2e_quit
done
echo "startup: passed"
