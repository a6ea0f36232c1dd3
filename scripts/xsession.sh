# Sourced by scripts/run.sh and the end-to-end tests: a private X display (Xvfb) with a
# window manager (openbox) and a notification area (trayer). Defines start_xsession and
# stop_xsession; start_xsession exports DISPLAY.

XSESSION_PIDS=()

start_xsession() {
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  read -r -t 10 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$display"
  openbox >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  # The window manager is ready once it has set its supporting-window property.
  local i
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 0
}

stop_xsession() {
  local pid
  for pid in "${XSESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XSESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  XSESSION_PIDS=()
}
