#!/usr/bin/env bash
# Starts the program. With no usable display it starts one (Xvfb, openbox, trayer) and a
# session bus of its own, and keeps a screenshot of it refreshed every few seconds.
# Ctrl-C ends the program first, then the display and the bus, and counts as a normal end.
set -euo pipefail
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$(dirname "$program")/.." && pwd)

# The program and the virtual display run outside the terminal's signals (a background
# job, sessions of their own): Ctrl-C reaches this script alone, which ends them in order.
pid=
stop_program() {
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
trap 'stop_program; exit 0' INT TERM

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  "$program" &
  pid=$!
  wait "$pid"
  exit
fi

source "$root/scripts/xsession.sh"
trap 'stop_program; stop_xsession' EXIT
start_xsession
start_session_bus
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
status=0
wait "$pid" || status=$?
pid=
exit "$status"
