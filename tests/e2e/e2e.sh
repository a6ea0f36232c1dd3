#!/usr/bin/env bash
# End-to-end checks of the real binary under Xvfb + openbox + trayer, in an isolated home,
# runtime folder and program folder.  Usage: e2e.sh CASE PROGRAM SCREENSHOT_TOOL
set -euo pipefail
case_name=$1
program=$2
screenshot=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/xsession.sh"

work=$(mktemp -d)
cleanup() {
  [[ -n "${first:-}" ]] && kill "$first" 2>/dev/null || true
  stop_xsession
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export PELMAR_REGISTRY_DIR="$work/registry"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/prog/Lang" "$PELMAR_REGISTRY_DIR"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/prog/pelmar-free"
cp -r "$(dirname "$program")"/Lang/. "$work/prog/Lang/" 2>/dev/null || true
cp -r "$(dirname "$program")"/Help "$work/prog/" 2>/dev/null || true
unset QT_QPA_PLATFORM
start_xsession

fail() {
  echo "FAIL: $*" >&2
  kill -0 "${first:-0}" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program is not running)" >&2
  sed 's/^/  program: /' "$work/first.log" >&2 2>/dev/null || true
  exit 1
}

# Waits until a visible window titled "Pelmar Free" exists; prints the ids.
wait_for_window() {
  local i ids
  for i in $(seq 300); do # a sanitizer build on a busy machine starts slowly
    ids=$(xdotool search --onlyvisible --name '^Pelmar Free$' 2>/dev/null || true)
    [[ -n "$ids" ]] && { echo "$ids"; return 0; }
    sleep 0.1
  done
  return 1
}

"$work/prog/pelmar-free" >"$work/first.log" 2>&1 &
first=$!
ids=$(wait_for_window) || fail "no window titled 'Pelmar Free' appeared"

case "$case_name" in
window)
  [[ $(echo "$ids" | wc -l) -eq 1 ]] || fail "expected one main window, got: $ids"
  geometry=$(xdotool getwindowgeometry "$ids")
  echo "$geometry"
  echo "$geometry" | grep -q 'Geometry: 516x328' || fail "the window is not 516 x 328"
  ;;
second-instance)
  start=$(date +%s%N)
  status=0
  timeout 10 "$work/prog/pelmar-free" >"$work/second.log" 2>&1 || status=$?
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "second instance ended with status $status after ${elapsed} ms"
  [[ $status -eq 0 ]] || fail "the second instance ended with status $status"
  kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
  sleep 0.5
  [[ $(xdotool search --onlyvisible --name '^Pelmar Free$' | wc -l) -eq 1 ]] || fail "a second window appeared"
  ;;
screenshot)
  sleep 1.5 # two memory ticks
  out=$("$screenshot" "$work/shot.png")
  echo "$out"
  colours=$(echo "$out" | sed -n 's/.*colours=\([0-9]*\).*/\1/p')
  [[ ${colours:-0} -gt 50 ]] || fail "the screen looks blank ($out)"
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  cp "$work/shot.png" "$(dirname "$program")/../tests/e2e-shots/main-window.png"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS: $case_name"
