#!/usr/bin/env bash
# The Windows program end to end under Wine, on an X display of the case's own (Xvfb,
# openbox, trayer). Wine runs in a prefix of the build folder's own for these cases
# (wine-e2e/, its registry put back to the state of its first start before every case),
# with one Wine server for the case, started before the program and ended at the end with
# every process of that prefix. The program runs from an empty program folder with the
# build's Lang/ and Help/ copied beside it, inside a memory cgroup the case makes where
# one can be made. The test hook in the program answers the probe (probe.cpp) with what
# the windows show (TestHook.h); the mouse and keys go through the X display.
#   e2e-windows.sh CASE BUILD PROGRAM PROBE
set -euo pipefail
case_name=$1
build=$(cd "$2" && pwd)
program=$3
probe=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/xsession.sh"
source "$root/scripts/memcg.sh"

for tool in Xvfb openbox trayer xdotool xprop jq wine wineserver; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix="$build/wine-e2e"
wine_env=(env WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
work=$(mktemp -d)
first= parent= cgroup=
cleanup() {
  [[ -n $first ]] && { kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; } || true
  "${wine_env[@]}" wineserver -k 2>/dev/null || true
  "${wine_env[@]}" wineserver -w 2>/dev/null || true
  stop_xsession
  memcg_remove "$parent"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n $first ]] && { kill -0 "$first" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program is not running)" >&2; }
  sed 's/^/  program: /' "$work/program.log" >&2 2>/dev/null || true
  [[ -s $work/state.json ]] && { echo "  last answer of the hook:" >&2; jq -c '.controls[] | [.name, .caption, .visible]' "$work/state.json" >&2 || true; }
  exit 1
}

# The processes of the case's prefix: Wine passes the prefix on to every process it starts.
prefix_processes() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "${p#/proc/}"
  done
  return 0
}

# Runs a check until it holds, for up to $1 seconds.
eventually() {
  local seconds=$1 i
  shift
  for i in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  "$@"
}

mkdir -p "$work/prog/Lang" "$work/prog/Help"
bin=$(dirname "$program")
cp "$program" "$work/prog/pelmar-free.exe"
cp "$bin/pelmar-free-helper.exe" "$work/prog/" 2>/dev/null || true
cp -r "$build/bin/Lang/." "$work/prog/Lang/" 2>/dev/null || true
cp -r "$build/bin/Help/." "$work/prog/Help/" 2>/dev/null || true

start_xsession
# The prefix is made once, under the case's display; each case starts from its registry as
# it was then (the program keeps its settings and the tweaks there).
if [[ ! -f $prefix.registry/system.reg ]]; then
  echo "e2e-windows: making the Wine prefix $prefix"
  rm -rf "$prefix" "$prefix.registry"
  "${wine_env[@]}" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot failed"; }
  "${wine_env[@]}" wineserver -w
  mkdir -p "$prefix.registry.new"
  cp "$prefix"/*.reg "$prefix.registry.new/"
  mv "$prefix.registry.new" "$prefix.registry"
fi
[[ -z $(prefix_processes) ]] || fail "Wine processes of $prefix were running before the case: $(prefix_processes)"
cp "$prefix.registry"/*.reg "$prefix/"
# The server and Wine's own services start outside the program's cgroup, and serve every
# Wine process of the case.
"${wine_env[@]}" wineserver -p
"${wine_env[@]}" wineboot >"$work/wineboot.log" 2>&1 || true

# The optimisation makes a block of some two thirds of the memory it is told is free: in a
# group limited to 1 GiB. Other cases run in a group without a limit, so the program's
# processes are known exactly. Where no group can be made, the optimisation is skipped.
limit=
[[ $case_name == optimisation ]] && limit=$((1 << 30))
parent=$(memcg_make "pelmar-e2e-windows-$$" "$limit") && cgroup=$(memcg_make app "" "$parent") || {
  memcg_remove "$parent"
  parent= cgroup=
  [[ -n $limit ]] && { echo "SKIP: no memory cgroup can be made here (root and a memory controller are needed)"; exit 77; }
}

# Starts the program in the background (in the group when there is one); $first is its pid.
launch() {
  if [[ -n $cgroup ]]; then
    (memcg_exec "$cgroup" "${wine_env[@]}" wine "$work/prog/pelmar-free.exe" "$@") >>"$work/program.log" 2>&1 &
  else
    "${wine_env[@]}" wine "$work/prog/pelmar-free.exe" "$@" >>"$work/program.log" 2>&1 &
  fi
  first=$!
}

# The hook's answer, kept in $work/state.json.
snapshot() {
  "${wine_env[@]}" wine "$probe" dump "${1:-10}" >"$work/state.json.new" 2>"$work/probe.log" || return 1
  mv "$work/state.json.new" "$work/state.json"
}
probe() { "${wine_env[@]}" wine "$probe" "$@"; }
# A field of the control named $1 in the last answer (jq path $2, ".caption" by default).
control() { jq -er --arg n "$1" "first(.controls[] | select(.name == \$n)) | ${2:-.caption}" "$work/state.json"; }
# Clicks in the middle of the control named $1, through the X display.
click() {
  local x y
  x=$(control "$1" '.rect.left + (.rect.width / 2 | floor)') || fail "no control $1"
  y=$(control "$1" '.rect.top + (.rect.height / 2 | floor)')
  xdotool mousemove "$x" "$y" click 1
}
main_visible() { snapshot 2 && jq -e '.windows[] | select(.main) | .visible' "$work/state.json" >/dev/null; }

# Waits up to 10 s for the program to end after $1; it must end with status 0 and leave no
# process in its group.
expect_clean_end() {
  local i status=0
  for i in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "the program still runs after $1"
  wait "$first" || status=$?
  first=
  [[ $status -eq 0 ]] || fail "the program ended with status $status after $1"
  if [[ -n $cgroup ]]; then
    eventually 5 test ! -s "$cgroup/cgroup.procs" || fail "processes of the program are left after $1: $(cat "$cgroup/cgroup.procs")"
  fi
}

launch
snapshot 30 || fail "the program's window did not answer the probe"
# The final check finds the prefix's processes by their environment: it sees the program.
prefix_processes | grep -qx "$first" || fail "the program ($first) is not seen among the prefix's processes"
if [[ -n $cgroup ]]; then
  program_pid=$(jq -r .process "$work/state.json")
  grep -qx "$first" "$cgroup/cgroup.procs" || fail "the program ($first, Windows pid $program_pid) is not in its group: $(cat "$cgroup/cgroup.procs")"
fi

case "$case_name" in
fixture)
  # The machinery itself, on a stand-in window: the hook answers across processes, a click
  # through the display reaches a control, the program ends cleanly.
  [[ $(control PelmarCB6 .checked) == false ]] || fail "PelmarCB6 starts ticked"
  click PelmarCB6
  eventually 5 eval 'snapshot && [[ $(control PelmarCB6 .checked) == true ]]' || fail "a click did not tick PelmarCB6"
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac

# Nothing of the prefix outlives its server.
"${wine_env[@]}" wineserver -k 2>/dev/null || true
"${wine_env[@]}" wineserver -w 2>/dev/null || true
left=$(prefix_processes)
[[ -z $left ]] || fail "Wine processes of the prefix are left after the end of its server: $left"
echo "PASS: $case_name"
