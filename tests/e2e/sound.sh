#!/usr/bin/env bash
# The desktop's sound as a sound server gets it: a PulseAudio daemon of this
# check's own with a null sink, whose monitor is recorded while H, pressed
# on the plane, plays y = x. In the recording the sweep lasts four seconds,
# its pitch between grid lines is within a semitone of 220 · 4^((y + 13)/26)
# Hz, and it moves from the left ear to the right.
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
if not 3.8 <= seconds <= 4.2:
    sys.exit(f"the sweep lasted {seconds:.2f} s, not about 4")
frames = end - start
bad = []
for k in range(2, 24):
    # the middle of the stretch between grid lines k and k + 1, clear of the clicks
    centre = start + (k + 0.5) / 26 * frames
    i0, i1 = int(centre - 0.03 * rate), int(centre + 0.03 * rate)
    mono = [left[i] + right[i] for i in range(i0, i1)]
    rises = [i + mono[i] / (mono[i] - mono[i + 1]) for i in range(len(mono) - 1) if mono[i] < 0 <= mono[i + 1]]
    x = -13 + 26 * (k + 0.5) / 26
    expected = 220 * 4 ** ((x + 13) / 26)
    if len(rises) < 3:
        bad.append(f"x = {x}: silent")
        continue
    f = (len(rises) - 1) * rate / (rises[-1] - rises[0])
    if abs(12 * math.log2(f / expected)) >= 1:
        bad.append(f"x = {x}: {f:.1f} Hz, not {expected:.1f}")
    el, er = sum(left[i] ** 2 for i in range(i0, i1)), sum(right[i] ** 2 for i in range(i0, i1))
    pan = 4 * math.atan2(math.sqrt(er), math.sqrt(el)) / math.pi - 1
    if abs(pan - x / 13) > 0.1:
        bad.append(f"x = {x}: heard at {pan:.2f} between the ears, not {x / 13:.2f}")
if bad:
    sys.exit("the sound heard is not the graph's:\n" + "\n".join(bad))
print(f"heard y = x for {seconds:.2f} s, its pitch and place following the graph")
PY
