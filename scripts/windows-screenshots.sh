#!/usr/bin/env bash
# The pictures of the Windows program under Wine in docs/: its main window in French and in
# English and the tray menu, as the end-to-end cases take them (tests/e2e-windows/).
#   scripts/windows-screenshots.sh [BUILD [JOBS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
jobs=${2:-$(nproc)}

scripts/configure-windows.sh "$build"
cmake --build "$build" -j "$jobs" --target pelmar-free-hooked probe
ctest --test-dir "$build" -R '^e2e-windows\.(start|english|tray)$' --output-on-failure
shots="$build/tests/e2e-windows-shots"
cp "$shots/main-window.png" docs/win32-main-window-fr.png
cp "$shots/main-window-english.png" docs/win32-main-window-en.png
cp "$shots/tray-menu.png" docs/win32-tray-menu.png
echo "windows-screenshots: docs/win32-main-window-fr.png docs/win32-main-window-en.png docs/win32-tray-menu.png"
