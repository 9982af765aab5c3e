# Installs the Debian packages the build, the program and the tests need,
# when they are missing. Sourced by ./run and ./test.
ZU_PACKAGES=(cmake ninja-build g++ libboost-dev libxcb1-dev qt6-base-dev qt6-multimedia-dev libqrencode-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic qt6-translations-l10n xvfb openbox xdotool x11-utils imagemagick poppler-utils
  appstream desktop-file-utils dpkg-dev file libcups2-dev strace cups-daemon cups-client printer-driver-cups-pdf)
# ./fuzz also needs: clang-14 libclang-rt-14-dev
# The web page: its compiler, and the browser that tests it.
ZU_WEB_PACKAGES=(cmake ninja-build libboost-dev emscripten nodejs python3)
# A real screen reader for the desktop's check: Orca, speech without sound,
# the accessibility bus and a session bus of the check's own.
ZU_SCREEN_READER_PACKAGES=(orca speech-dispatcher at-spi2-core dbus)
# The desktop's sound, heard through a sound server of the check's own.
ZU_SOUND_PACKAGES=(pulseaudio pulseaudio-utils)
# Reading the QR codes shown on the screen back.
ZU_QR_PACKAGES=(zbar-tools)
ZU_BROWSER_PACKAGES=(chromium chromium-driver python3-selenium fonts-ipafont-gothic webkit2gtk-driver firefox-esr xvfb)

zu_install_deps() {
  zu_install_packages "${ZU_PACKAGES[@]}" "$@"
}

# Installs just the packages named, when they are missing.
zu_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Starts a virtual X server on a free display; sets ZU_XVFB_PID and DISPLAY.
zu_start_xvfb() {
  # The server picks a free display itself and says which (-displayfd): two
  # checks starting side by side never take the same one.
  local said n
  said=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${ZU_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$said" >/dev/null 2>&1 &
  ZU_XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$said" ] && break
    kill -0 "$ZU_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  n=$(tr -dc '0-9' <"$said")
  rm -f "$said"
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  fi
  zu_stop_xvfb
  echo "could not start Xvfb" >&2
  return 1
}

# Stops the server zu_start_xvfb started and waits until it has gone, so
# that the next one can take its display.
zu_stop_xvfb() {
  [ -n "${ZU_XVFB_PID:-}" ] || return 0
  kill "$ZU_XVFB_PID" 2>/dev/null || true
  wait "$ZU_XVFB_PID" 2>/dev/null || true
  ZU_XVFB_PID=""
}

# libqrencode's sources, from Debian's source package (checked against the
# archive's signed index), for the page's WebAssembly; the desktop links
# Debian's built library. Fetched once into build/qrencode; prints the folder.
zu_qrencode_source() {
  local top="$PWD/build/qrencode" version=4.1.1
  local src="$top/qrencode-$version"
  if [ ! -f "$src/qrencode.h" ]; then
    rm -rf "$top" && mkdir -p "$top/lists/partial"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$top/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$top/sources.list" -o Dir::Etc::SourceParts=/dev/null -o "Dir::State::Lists=$top/lists")
    (cd "$top" && apt-get -qq "${opts[@]}" update && apt-get -qq "${opts[@]}" source --download-only "qrencode=$version-1") >&2 2>/dev/null ||
      { echo "could not fetch libqrencode's sources from Debian's archive" >&2; return 1; }
    tar -xjf "$top/qrencode_$version.orig.tar.bz2" -C "$top"
  fi
  echo "$src"
}
