#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, `make run` and `make package` need,
# when missing; `setup.sh windows`: those of the Windows cross build and its tests under
# Wine instead. Quick when everything is there: one dpkg-query, no apt.
set -euo pipefail

packages=(cmake ninja-build)
if [[ ${1:-} == windows ]]; then
  # The posix-threads mingw-w64 compiler: the win32-threads one has no std::thread or
  # std::mutex. GoogleTest is built from Debian's sources with it. Wine makes windows only
  # on an X display: the tests of Win32 windows get a private one (scripts/xsession.sh).
  packages+=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
    wine wine64
    xvfb xauth openbox trayer xdotool x11-utils x11-apps jq python3 procps util-linux
  )
else
  packages+=(
    g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox trayer xdotool x11-utils dbus-daemon procps libxcb1-dev util-linux
    at-spi2-core python3-gi gir1.2-atspi-2.0
    fonts-liberation fonts-dejavu-core
    fp-utils xdg-utils
    clang libclang-rt-14-dev
    time
    qt6-svg-dev desktop-file-utils appstream
    dpkg-dev file lintian devscripts
    libxml2-utils polkitd
    xcompmgr
    sway grim xwayland qt6-wayland libwayland-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
