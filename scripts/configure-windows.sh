#!/usr/bin/env bash
# Installs what the Windows cross build needs and configures it in BUILD (mingw-w64, no Qt):
# the set-up of scripts/test-windows.sh and scripts/package-windows.sh.
#   scripts/configure-windows.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
cmake -S . -B "$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-posix.cmake" \
  -DPELMAR_QT=OFF -DPELMAR_BUILD_BENCH=OFF >/dev/null
