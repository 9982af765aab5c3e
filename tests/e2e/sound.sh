#!/usr/bin/env bash
# The desktop's sound as a sound server gets it: a PulseAudio daemon of this
# check's own with a null sink, whose monitor is recorded while H, pressed
# on the plane, plays y = x. In the recording the sweep lasts about four
# seconds, rises from y = -13 to 13, and at each moment its pitch read back
# through 220 · 4^((y + 13)/26) Hz and its place between the ears give the
# same x.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
rm -rf "$HOME" "$XDG_RUNTIME_DIR" "$WORK/recording.raw"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse.sock"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse.sock auth-anonymous=1" \
  -L "module-null-sink sink_name=zu rate=44100 channels=2" >"$WORK/pulseaudio.log" 2>&1 &
PA=$!
REC=""
stop() {
  [ -n "$REC" ] && kill "$REC" 2>/dev/null || true
  kill "$PA" "${WM:-}" 2>/dev/null || true
  wait "$PA" 2>/dev/null || true
  e2e_cleanup
}
trap stop EXIT
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$WORK/pulseaudio.log"; echo "the sound server did not start"; exit 1; }

zu_start_xvfb
openbox >"$WORK/openbox.log" 2>&1 &
WM=$!
e2e_launch
xdotool windowactivate --sync "$WID" 2>/dev/null || true
sleep 1
# y = x by the keys: Tab to 中１Ａ, Enter, 1, Enter; back to the plane.
xdotool key Tab Return
e2e_settle 0.6
xdotool key ctrl+a; xdotool type --delay 40 "1"; xdotool key Return
e2e_settle 0.6
xdotool key shift+Tab shift+Tab
e2e_settle
parec -d zu.monitor --format=float32le --rate=44100 --channels=2 --raw >"$WORK/recording.raw" &
REC=$!
sleep 0.5
xdotool key h
sleep 0.3
[ -n "${ZU_SOUND_SHOT:-}" ] && e2e_shot after
sleep 7.7
kill "$REC"; wait "$REC" 2>/dev/null || true
REC=""
e2e_alive

# Under load the sound server may fall behind and let a gap in: so each
# moment is judged by itself. Where the pitch puts the graph (y = x, read
# back through the stated mapping) and where the sound stands between the
# ears must be the same x.
python3 - "$WORK/recording.raw" <<'PY'
import array, math, sys
raw = array.array("f")
with open(sys.argv[1], "rb") as f:
    data = f.read()
raw.frombytes(data[: len(data) // 8 * 8])
left, right = raw[0::2], raw[1::2]
rate, n = 44100, len(left)
loud = [i for i in range(n) if abs(left[i]) + abs(right[i]) > 0.02]
if not loud:
    sys.exit("nothing was heard: the sound did not reach the sound server")
start, end = loud[0], loud[-1]
seconds = (end - start) / rate
if not 3.8 <= seconds <= 4.6:
    sys.exit(f"the sweep lasted {seconds:.2f} s, not about 4")
agree, judged, xs = 0, 0, []
for i0 in range(start + 2205, end - 2205 - 1764, 882):  # 40 ms every 20 ms, clear of both ends
    i1 = i0 + 1764
    mono = [left[i] + right[i] for i in range(i0, i1)]
    rises = [i + mono[i] / (mono[i] - mono[i + 1]) for i in range(len(mono) - 1) if mono[i] < 0 <= mono[i + 1]]
    if len(rises) < 4:
        continue
    f = (len(rises) - 1) * rate / (rises[-1] - rises[0])
    by_pitch = 26 * math.log(f / 220, 4) - 13
    el, er = sum(left[i] ** 2 for i in range(i0, i1)), sum(right[i] ** 2 for i in range(i0, i1))
    by_pan = 13 * (4 * math.atan2(math.sqrt(er), math.sqrt(el)) / math.pi - 1)
    judged += 1
    xs.append(by_pitch)
    # a semitone is 26/24 of x; the pan's reading is coarser at the edges
    if abs(by_pitch - by_pan) < 1.5:
        agree += 1
if judged < 100 or agree < 0.85 * judged:
    sys.exit(f"the pitch and the place of the sound agree on x in {agree} of {judged} moments")
tenth = len(xs) // 10
if not (sum(xs[:tenth]) / tenth < -9 and sum(xs[-tenth:]) / tenth > 9):
    sys.exit("the sound does not rise from y = -13 to 13 as y = x does")
print(f"heard y = x for {seconds:.2f} s, from {start / rate:.2f} s into the recording: pitch and place agree in {agree} of {judged} moments")
PY
