#!/usr/bin/env bash
# A machine without a single font: the window can show no letter, so the
# program says so in a box whose words are a picture, where the pupil looks,
# as well as on standard error.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
fail() { echo "no-font check failed: $1"; exit 1; }
mkdir -p "$WORK/fc"
cat >"$WORK/fonts.conf" <<EOF2
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$WORK/no-fonts</dir><cachedir>$WORK/fc</cachedir></fontconfig>
EOF2
export FONTCONFIG_FILE="$WORK/fonts.conf"
: >"$WORK/app.log"
e2e_start
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^ズヒョロ$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || fail "no box said that no font can show Japanese"
import -window "$box" "$WORK/box.png"
# The words are there as a picture: plenty of black on the box.
ink=$(convert "$WORK/box.png" -threshold 50% -format '%[fx:int((1-mean)*w*h)]' info:)
[ "$ink" -gt 2000 ] || fail "the box shows no words ($ink dark pixels)"
grep -q "日本語のフォントがありません" "$WORK/app.log" || fail "nothing on standard error"
echo "no fonts: told in a box ($ink dark pixels) and on standard error"
