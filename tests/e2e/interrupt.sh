#!/usr/bin/env bash
# `make run` without a display, interrupted as a terminal's Ctrl-C does it (SIGINT to the
# whole foreground process group) once the window is up: the run ends with status 0 and
# no error message, and nothing it started is left (program, Xvfb, openbox, trayer, the
# session bus and whatever the bus started). Usage: interrupt.sh PROGRAM SCREENSHOT_TOOL
set -euo pipefail
program=$1
screenshot=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
mark="pelmar-interrupt-$$-$RANDOM"
run_pid=
cleanup() {
  [[ -n $run_pid ]] && kill -KILL -- "-$run_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  run: /' "$work/run.log" >&2; exit 1; }

# What the run started carries the mark in its environment.
started_by_run() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    grep -qz "^PELMAR_RUN_MARK=$mark\$" "$environ" 2>/dev/null && basename "$(dirname "$environ")"
  done
  return 0
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export PELMAR_REGISTRY_DIR="$work/registry" PELMAR_RUN_MARK=$mark
mkdir -p "$HOME" "$PELMAR_REGISTRY_DIR" "$work/prog/Lang" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/prog/bin" "$work/prog/tools"
cp "$program" "$work/prog/bin/pelmar-free"
cp "$screenshot" "$work/prog/tools/screenshot"
unset DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

# A process group of its own stands for the terminal's foreground group; a background job
# of a script ignores SIGINT, which a terminal's foreground job does not.
setsid env --default-signal=INT "$root/scripts/run.sh" "$work/prog/bin/pelmar-free" >"$work/run.log" 2>&1 &
run_pid=$!
for i in $(seq 100); do grep -q 'virtual display' "$work/run.log" && break; sleep 0.1; done
display=$(sed -n 's/.*virtual display \(:[0-9]*\)\..*/\1/p' "$work/run.log")
[[ -n $display ]] || fail "no virtual display was started"
for i in $(seq 300); do
  DISPLAY=$display xdotool search --onlyvisible --name '^Pelmar Free$' >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display xdotool search --onlyvisible --name '^Pelmar Free$' >/dev/null 2>&1 || fail "no window"
[[ -n $(started_by_run) ]] || fail "the run's processes cannot be found by their mark"

kill -INT -- "-$run_pid"
status=0
wait "$run_pid" || status=$?
run_pid=
[[ $status -eq 0 ]] || fail "the run ended with status $status"
grep -Eiq 'XIO|fatal|abort|error' "$work/run.log" && fail "the run printed an error"
for i in $(seq 30); do [[ -z $(started_by_run) ]] && break; sleep 0.1; done
left=$(started_by_run)
[[ -z $left ]] || fail "left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
echo "PASS: interrupted quietly, nothing left"
