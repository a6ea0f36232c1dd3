#!/usr/bin/env bash
# The Windows package: the program cross-built as for the tests, packed into
# BUILD/pelmar-free-VERSION-win64.zip (packaging/windows/).
#   scripts/package-windows.sh BUILD JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
jobs=${2:-$(nproc)}

scripts/configure-windows.sh "$build"
cmake --build "$build" -j "$jobs" --target pelmar-package-windows
echo "package-windows: $build/pelmar-free-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-win64.zip"
