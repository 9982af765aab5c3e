#!/usr/bin/env bash
# The program on a desktop with a window manager (openbox): the dialogs'
# frame and place, the window class the desktop entry names, Return on a
# focused button. (The wait cursor, Qt's Japanese and the tick labels are
# checked on the same widgets by the window tests.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# A screen with room for the table beside the window.
ZU_XVFB_SCREEN=1600x900x24
zu_start_xvfb
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true; e2e_cleanup' EXIT
# "window id": xprop's "no such atom on any window" must not count.
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
zu_start_xvfb() { :; }  # the server is up; e2e_start must not start another
e2e_start
trap 'kill "$WM_PID" 2>/dev/null || true; e2e_cleanup' EXIT  # e2e_start set its own
# The window manager frames and places a new window after it is mapped; a
# click sent meanwhile lands elsewhere. Wait for the frame, and for the
# window to stay where it is.
for _ in $(seq 100); do xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break; sleep 0.05; done
at=""
for _ in $(seq 100); do
  now=$(xdotool getwindowgeometry "$WID" 2>/dev/null | tr -d '\n')
  [ -n "$now" ] && [ "$now" = "$at" ] && break
  at=$now
  sleep 0.1
done

fail() { echo "$1"; exit 1; }

# The main window's frame asks for no maximise (Motif functions 0x10,
# decorations 0x40); minimising stays.
xprop -id "$WID" _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS >"$WORK/main-window.txt"
hints=$(sed -n 's/^_MOTIF_WM_HINTS.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\), \(0x[0-9a-f]*\),.*/\1 \2/p' "$WORK/main-window.txt")
read -r functions decorations <<<"$hints"
[ -n "$decorations" ] && [ $((functions & 0x10)) -eq 0 ] && [ $((decorations & 0x40)) -eq 0 ] \
  && [ $((functions & 0x8)) -ne 0 ] || fail "the main window's frame: $(cat "$WORK/main-window.txt")"
grep -q 'ACTION_MAXIMIZE' "$WORK/main-window.txt" && fail "the window manager lets the main window be maximised"

# The window class, as the desktop entry's StartupWMClass names it.
class=$(xprop -id "$WID" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
entry=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../data/jp.zuhyoro.Zuhyoro.desktop")
[ -n "$class" ] && [ "$class" = "$entry" ] || fail "window class '$class', desktop entry '$entry'"

# The window's icon in every size the window manager may show (given once
# the first picture is up).
icon=""
for _ in $(seq 100); do
  icon=$(xprop -id "$WID" -notype 32c _NET_WM_ICON 2>/dev/null | tr -d ' \n')
  [[ "$icon" == *=* ]] && break
  sleep 0.05
done
for size in 16 24 32 48 64 128 256; do
  [[ ",${icon#*=}," == *",$size,$size,"* ]] || fail "no $size x $size icon on the window: ${icon:0:200}"
done

# A dialog: a dialog window over the main one, close button only, fixed
# size, and at the same place at every showing.
place() {
  e2e_click 697 148
  e2e_wait_window "中１Ａ"
  d=$(xdotool search --onlyvisible --name '^中１Ａ$' | head -n 1)
  xprop -id "$d" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_ALLOWED_ACTIONS _MOTIF_WM_HINTS >"$WORK/dialog-$1.txt"
  xdotool getwindowgeometry "$d" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p'
  xdotool key Escape
  e2e_settle
}
first=$(place 1)
second=$(place 2)
[ "$first" = "$second" ] || fail "the dialog moved from $first to $second"
grep -q '_NET_WM_WINDOW_TYPE_DIALOG' "$WORK/dialog-1.txt" || fail "not a dialog window: $(cat "$WORK/dialog-1.txt")"
grep -q 'WM_TRANSIENT_FOR.*window id' "$WORK/dialog-1.txt" || fail "not kept over the main window"
grep -q 'ACTION_CLOSE' "$WORK/dialog-1.txt" || fail "no close button"
# The frame asks for close and move only: no minimise or maximise among the
# Motif functions (0x8, 0x10) or the decorations (0x20, 0x40).
hints=$(sed -n 's/^_MOTIF_WM_HINTS.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\), \(0x[0-9a-f]*\),.*/\1 \2/p' "$WORK/dialog-1.txt")
read -r functions decorations <<<"$hints"
[ -n "$decorations" ] && [ $((functions & 0x18)) -eq 0 ] && [ $((decorations & 0x60)) -eq 0 ] \
  || fail "the frame offers minimise or maximise: $functions $decorations"
grep -q 'ACTION_MAXIMIZE' "$WORK/dialog-1.txt" && fail "the window manager lets the dialog be maximised"

# Minimised anyway (the window manager offers it), the dialog and the main
# window come straight back.
e2e_click 697 148
e2e_wait_window "中１Ａ"
d=$(xdotool search --onlyvisible --name '^中１Ａ$' | head -n 1)
xdotool windowminimize "$d"
sleep 1
xwininfo -id "$d" | grep -q 'IsViewable' || fail "the minimised dialog did not come back"
xwininfo -id "$WID" | grep -q 'IsViewable' || fail "the main window stayed hidden"
xdotool key Escape
e2e_settle

# Return on the focused 縮小 clicks it: the plane is drawn again at 14.
e2e_shot before_return
e2e_click 700 40  # 線で描く takes the focus
for _ in $(seq 10); do xdotool key Tab; done  # the seven graphs, erase, 拡大, 縮小
xdotool key Return
e2e_settle
e2e_shot after_return
{
  # At 13 the grid line x = 12 stands at pixel 5 + 261.2 + 12 * 20.09; at 14
  # the line for 12 moves left and that column is white.
  echo "$((5 + 502)) 135 000000 0 grid line x=12 at 13"
} | e2e_check before_return
{
  echo "$((5 + 502)) 135 FFFFFF 0 no grid line there at 14"
} | e2e_check after_return

# 表: Ctrl+T opens it beside the main window, over nothing of it; it
# follows new graphs; two rows picked by keys give the rates of change and
# 交点 the crossings, marked on the plane; Escape closes it, the marks go,
# and the main window has the keys again.
e2e_click 697 148
e2e_wait_window "中１Ａ"
xdotool type --delay 30 "2"
xdotool key Return
e2e_settle
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key ctrl+t
e2e_wait_window "表"
t=$(xdotool search --onlyvisible --name '^表$' | head -n 1)
read -r mx my mw mh < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
read -r tx ty tw th < <(xwininfo -id "$t" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
[ "$tx" -ge $((mx + mw)) ] || [ $((tx + tw)) -le "$mx" ] || fail "the table covers the window: $tx,$ty ${tw}x$th"
xprop -id "$t" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the table is not kept with the main window"
# y = -x + 4 and y = 2x² beside y = 2x; in the table x = 1 and x = 3
# picked by keys (the rate of change of y = 2x² between them is 8), and 交点.
e2e_click 724 192
e2e_wait_window "中２"
xdotool key ctrl+a type --delay 30 -- "-1"
xdotool key Return ctrl+a type --delay 30 "4"
xdotool key Return
e2e_settle
e2e_click 724 232
e2e_wait_window "中３"
xdotool key ctrl+a type --delay 30 "2"
xdotool key Return
e2e_settle
xdotool windowfocus --sync "$t" 2>/dev/null || true
xdotool key ctrl+Home
for _ in $(seq 15); do xdotool key Down; done  # x = 1, at 14 since 縮小 above
xdotool key space Down Down space Tab space
e2e_settle
e2e_shot marked
# The ring round the crossing (4/3, 8/3) of y = 2x and y = -x + 4, six
# pixels right of its middle: at 14 a unit is 653 / 35 pixels across and
# 533 / 28.14 down.
{
  echo "$((5 + 286 + 6)) 250 000000 0 the ring round (4/3, 8/3)"
} | e2e_check marked
# A picture of both windows, as the README shows them.
read -r tx ty tw th < <(xwininfo -id "$t" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
import -window root "$WORK/table.png"
tall=$(( (th > mh ? th : mh) + 40 ))
convert "$WORK/table.png" -crop "$((tx + tw - mx + 8))x${tall}+$((mx - 4))+$((my - 30))" +repage "$WORK/table.png"
xdotool windowfocus --sync "$t" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 100); do xdotool search --onlyvisible --name '^表$' >/dev/null 2>&1 || break; sleep 0.05; done
xdotool search --onlyvisible --name '^表$' >/dev/null 2>&1 && fail "Escape left the table open"
# Its marks went with it.
e2e_shot unmarked
{
  echo "$((5 + 286 + 6)) 250 FFFFFF 0 no ring once the table is closed"
} | e2e_check unmarked

e2e_alive
e2e_quit
echo "desktop checks passed"
