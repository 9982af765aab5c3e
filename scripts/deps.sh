# Installs the Debian packages the build, the program and the tests need,
# when they are missing. Sourced by ./run and ./test.
ZU_PACKAGES=(cmake ninja-build g++ libboost-dev libxcb1-dev qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic qt6-translations-l10n xvfb openbox xdotool x11-utils imagemagick poppler-utils
  appstream desktop-file-utils dpkg-dev file libcups2-dev strace cups-daemon cups-client printer-driver-cups-pdf)
# ./fuzz also needs: clang-14 libclang-rt-14-dev
# The web page: its compiler, and the browser that tests it.
ZU_WEB_PACKAGES=(cmake ninja-build libboost-dev emscripten nodejs python3)
# A real screen reader for the desktop's check: Orca, speech without sound,
# the accessibility bus and a session bus of the check's own.
ZU_SCREEN_READER_PACKAGES=(orca speech-dispatcher at-spi2-core dbus)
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
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${ZU_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    ZU_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      # Ours only while it is alive: a server of an earlier run that is
      # still shutting down answers for a moment too.
      kill -0 "$ZU_XVFB_PID" 2>/dev/null || break
      xdpyinfo >/dev/null 2>&1 && kill -0 "$ZU_XVFB_PID" 2>/dev/null && return 0
      sleep 0.1
    done
    zu_stop_xvfb
  done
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
