#!/usr/bin/env bash
# Installs into a temporary root and validates what lands there: exactly the
# program, its sound module, its desktop entry, its icons and its AppStream
# metadata.
set -euo pipefail
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$BUILD" --prefix /usr >/dev/null
id=jp.zuhyoro.Zuhyoro
expected=(usr/bin/zuhyoro usr/lib/zuhyoro/zuhyoro-sound.so usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg)
for s in 16 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${s}x$s/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f | sed 's|^\./||' | sort) ||
  { echo "installed files differ from the expected ones"; exit 1; }
for s in 16 24 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${s}x$s/apps/$id.png" | grep -q "$s x $s" || { echo "icon $s is not ${s}x$s"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qx 'Categories=Education;Math;' "$root/usr/share/applications/$id.desktop"
grep -qx 'Name=ズヒョロ' "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
echo "install: passed"
