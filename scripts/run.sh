#!/usr/bin/env bash
# Starts the program. With no usable display it starts one (Xvfb, openbox, trayer) and
# keeps a screenshot of it refreshed every few seconds.
set -euo pipefail
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$(dirname "$program")/.." && pwd)

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

source "$root/scripts/xsession.sh"
trap 'stop_xsession' EXIT
trap 'exit 130' INT TERM
start_xsession
shot="$build/screenshot.png"
echo "No display found: Pelmar Free runs on the virtual display $DISPLAY."
echo "A screenshot of it is refreshed every 3 seconds at: $shot"
echo "(Press Ctrl-C to stop.)"
"$program" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  sleep 3
  "$build/tools/screenshot" "$shot.tmp" >/dev/null 2>&1 && mv -f "$shot.tmp" "$shot"
done
wait "$pid"
