#!/usr/bin/env bash
# Runs a Wine program on the X display of its Wine prefix: Wine makes no window without a
# display, and its desktop process serves every program of the prefix on one display, so
# the test programs that run side by side share it. The first starts it (Xvfb), and records
# it in the prefix; it ends by itself when its last client, the prefix's Wine server and
# desktop, goes (-terminate). The command's status.
#   WINEPREFIX=... scripts/on-xvfb.sh COMMAND...
set -uo pipefail
record="${WINEPREFIX:?on-xvfb: WINEPREFIX is not set}/pelmar-display"
mkdir -p "$WINEPREFIX"
exec 9>"$record.lock"
flock 9
display=
if [[ -f $record ]]; then
  read -r display pid <"$record" || true
  if [[ -z ${pid:-} ]] || ! kill -0 "$pid" 2>/dev/null || [[ ! -S /tmp/.X11-unix/X${display#:} ]]; then
    display=
  fi
fi
if [[ -z $display ]]; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -terminate -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pid=$!
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    echo "on-xvfb: Xvfb did not start" >&2
    exit 1
  fi
  rm -f "$fifo"
  display=":$number"
  echo "$display $pid" >"$record"
fi
exec 9>&-
DISPLAY=$display exec "$@"
