# Sourced by the Wayland end-to-end tests: a headless sway (no GPU: pixman renderer, no
# input devices) with its bar as the StatusNotifier host, on a session bus of its own, for
# one test. Defines start_waysession, as_session_user (and WAYSESSION_AS) and stop_waysession.
#
# sway refuses to run as root: as root the session belongs to `nobody`, and so does
# everything the test runs in it (as_session_user). start_waysession WORK makes WORK/run
# (the runtime folder, 0700) and WORK/home for that user and exports XDG_RUNTIME_DIR,
# WAYLAND_DISPLAY, SWAYSOCK, DISPLAY (its XWayland) and DBUS_SESSION_BUS_ADDRESS. It fails,
# saying why, where sway cannot start.

WAYSESSION_PIDS=()
# The command prefix that runs a program as the session's user; used bare for programs
# started in the background, so that $! is the program itself.
WAYSESSION_AS=()
[[ $(id -u) -eq 0 ]] && WAYSESSION_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

as_session_user() {
  "${WAYSESSION_AS[@]}" "$@"
}

start_waysession() {
  local work=$1 fifo address i
  command -v sway >/dev/null && command -v Xwayland >/dev/null || { echo "sway or Xwayland is not installed"; return 1; }
  mkdir -p "$work/home" && mkdir -m 0700 "$work/run"
  [[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$work" "$work/home" "$work/run"
  export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
  cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x800 position 0 0
default_border none
focus_on_window_activation focus
bar {
  position top
  tray_output *
}
CONF
  chmod 0644 "$work/sway.conf"

  fifo="$work/bus.fifo"
  mkfifo "$fifo" && chmod 0666 "$fifo"
  "${WAYSESSION_AS[@]}" setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >/dev/null 2>&1 &
  WAYSESSION_PIDS+=($!)
  read -r -t 10 address <"$fifo" || { echo "dbus-daemon did not start"; return 1; }
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address

  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${WAYSESSION_AS[@]}" setsid sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  WAYSESSION_PIDS+=($!)
  for i in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/wayland-1 ]] && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null && break
    kill -0 "${WAYSESSION_PIDS[-1]}" 2>/dev/null || { echo "sway ended at start: $(tail -1 "$work/sway.log")"; return 1; }
    sleep 0.1
  done
  [[ -S $XDG_RUNTIME_DIR/wayland-1 ]] || { echo "sway did not open its socket"; return 1; }
  export WAYLAND_DISPLAY=wayland-1
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -1)
  export SWAYSOCK
  # XWayland starts with the first X client, on the display that sway gives its children.
  as_session_user swaymsg -q exec "echo \$DISPLAY >$work/run/display"
  for i in $(seq 50); do
    [[ -s $work/run/display ]] && break
    sleep 0.1
  done
  DISPLAY=$(cat "$work/run/display" 2>/dev/null)
  export DISPLAY
  # The bar has registered as the StatusNotifier host once the watcher is on the bus.
  for i in $(seq 50); do
    as_session_user dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true && return 0
    sleep 0.1
  done
  echo "the bar registered no StatusNotifier watcher"
  return 1
}

stop_waysession() {
  local pid
  for pid in "${WAYSESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${WAYSESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  WAYSESSION_PIDS=()
}
