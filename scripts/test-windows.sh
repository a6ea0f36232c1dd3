#!/usr/bin/env bash
# Cross-builds the Qt-free core for 64-bit Windows (mingw-w64) and runs its tests under
# Wine, with a Wine prefix inside the build folder. One Wine server serves the whole run
# (every test program would otherwise start and stop its own) and is ended at the end,
# with every Wine process of the prefix. The tests that make windows need an X display:
# the run has one of its own (scripts/xsession.sh); the end-to-end cases each make theirs.
#   scripts/test-windows.sh BUILD JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
jobs=${2:-$(nproc)}

scripts/configure-windows.sh "$build"

source scripts/xsession.sh
export WINEPREFIX="$(cd "$build" && pwd)/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true; stop_xsession' EXIT
start_xsession
wineserver -p
# Made the first time, started every time: its services are then up before the test
# programs start side by side.
[[ -f "$WINEPREFIX/system.reg" ]] || echo "test-windows: making the Wine prefix $WINEPREFIX"
wineboot >"$build/wineboot.log" 2>&1

# The build lists each test program's tests by running it, under Wine too.
cmake --build "$build" -j "$jobs"

# Every program must start on a bare Windows: it may only need the system's own DLLs.
status=0
while IFS= read -r -d '' exe; do
  others=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' \
    | grep -viE '^(kernel32|user32|advapi32|ntdll|msvcrt|ucrtbase|ws2_32|shell32|gdi32|ole32|shlwapi|iphlpapi|comctl32|comdlg32|uxtheme)\.dll$|^api-ms-win-' || true)
  if [[ -n "$others" ]]; then
    echo "test-windows: $exe needs DLLs that Windows does not ship: $others" >&2
    status=1
  fi
done < <(find "$build" -path "$build/wine*" -prune -o -name "*.exe" -print0)
[[ $status -eq 0 ]] || exit 1

# Under Wine a test program now and then ends before it prints anything (0.01 s, no output)
# or hangs after its last test passed: the failed tests run once more, alone, and only a
# second failure fails the run. Each second chance is said, so a flaky test stays seen.
if ! ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300; then
  echo "test-windows: the failed tests run again, once:" >&2
  sed 's/^/test-windows:   /' "$build/Testing/Temporary/LastTestsFailed.log" >&2
  ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 300
fi
