#!/usr/bin/env bash
# Builds the Debian package from a Release build and checks its name,
# section and dependencies.
set -euo pipefail
cmake -S "$SOURCE" -B "$WORK" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZU_TESTS=OFF >/dev/null
cmake --build "$WORK" --target zuhyoro >/dev/null
(cd "$WORK" && rm -f ./*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$WORK"/*.deb)
info=$(dpkg-deb --info "$deb")
echo "$info" | grep -E '^ (Package|Version|Section|Depends):'
echo "$info" | grep -qx ' Package: zuhyoro' || { echo "wrong package name"; exit 1; }
echo "$info" | grep -qx ' Section: education' || { echo "wrong section"; exit 1; }
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for d in fonts-ipafont-gothic qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libcups2 libc6 libstdc++6; do
  echo "$depends" | grep -q "$d" || { echo "missing dependency $d"; exit 1; }
done
contents=$(dpkg-deb --contents "$deb")  # whole, so no early-closed pipe fails it
for f in ./usr/bin/zuhyoro ./usr/share/applications/jp.zuhyoro.Zuhyoro.desktop \
  ./usr/share/metainfo/jp.zuhyoro.Zuhyoro.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/jp.zuhyoro.Zuhyoro.png; do
  grep -qF "$f" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
echo "package: passed ($(basename "$deb"))"
