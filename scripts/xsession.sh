# Sourced by scripts/run.sh, scripts/bench.sh and the end-to-end tests: a private X display
# (Xvfb) with a window manager (openbox) and a notification area (trayer), and on request a
# session bus of its own. Defines start_xsession, start_session_bus and stop_xsession;
# start_xsession exports DISPLAY, start_session_bus DBUS_SESSION_BUS_ADDRESS. The screen is
# 1024x768 unless XSESSION_SCREEN says otherwise (WIDTHxHEIGHT).
#
# Each process starts in a session of its own (setsid), so a Ctrl-C in the terminal does not
# reach them: the display must outlive the program on it, or the program dies of a broken
# X connection. stop_xsession ends them.

XSESSION_PIDS=()
XSESSION_BUS=

start_xsession() {
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1024x768}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  read -r -t 10 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$display"
  setsid openbox >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  setsid trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  # The window manager is ready once it has set its supporting-window property.
  local i
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 0
}

# A session bus for the programs on the display: what it starts for them (the accessibility
# bus) lives in the bus's session and ends with it; the user's own bus is never used.
start_session_bus() {
  local fifo address
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >/dev/null 2>&1 &
  XSESSION_BUS=$!
  read -r -t 10 address <"$fifo" || { rm -f "$fifo"; echo "dbus-daemon did not start" >&2; return 1; }
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

stop_xsession() {
  local pid i
  if [[ -n $XSESSION_BUS ]]; then
    # The bus daemon leads its session: every process in it was started through the bus.
    pkill -TERM -s "$XSESSION_BUS" 2>/dev/null || true
    wait "$XSESSION_BUS" 2>/dev/null || true
    for i in $(seq 20); do pgrep -s "$XSESSION_BUS" >/dev/null || break; sleep 0.1; done
    XSESSION_BUS=
    unset DBUS_SESSION_BUS_ADDRESS
  fi
  for pid in "${XSESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XSESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  XSESSION_PIDS=()
}
