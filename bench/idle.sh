#!/usr/bin/env bash
# The idle program against an empty Qt window, side by side on one private display with a
# session bus, in three states one after the other: the Home panel shown, the "Optimisation :"
# panel with the monitor's graphs, the window in the tray. For each state: processor time
# (share of one core), wake-ups a second (context switches of all threads) and PSS, each
# against the empty window measured over the same seconds, then the program's threads.
# Usage: idle.sh PROGRAM EMPTY_WINDOW [SECONDS_PER_STATE]   (scripts/bench.sh runs it)
set -euo pipefail
program=$(realpath "$1")
empty=$(realpath "$2")
seconds=${3:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/xsession.sh"
source "$root/tests/support/eventually.sh"

work=$(mktemp -d)
pids=()
trap 'kill ${pids[*]:-} 2>/dev/null || true; wait ${pids[*]:-} 2>/dev/null || true; stop_xsession; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export PELMAR_REGISTRY_DIR="$work/registry"
mkdir -p "$HOME" "$PELMAR_REGISTRY_DIR" "$work/prog"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# The program writes its master language file beside itself: a copy of its own here.
cp "$program" "$work/prog/pelmar-free"
cp -r "$(dirname "$program")"/Lang "$(dirname "$program")"/Help "$work/prog/" 2>/dev/null || true
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
start_xsession
start_session_bus

# Nanoseconds on a processor and context switches, summed over the threads of a process.
usage() {
  local pid=$1 ns=0 ctx=0 t n v w
  for t in /proc/"$pid"/task/*; do
    read -r n _ <"$t/schedstat" || continue
    v=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status")
    ns=$((ns + n)) ctx=$((ctx + v))
  done
  echo "$ns $ctx"
}
pss() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }
# Per thread: "name switches" for each thread, to tell which one wakes.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s\n' "$(tr ' ' '_' <"$t/comm")" \
      "$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status")"
  done
}

"$work/prog/pelmar-free" >"$work/program.log" 2>&1 & pids=($!)
"$empty" & pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Pelmar Free$' 2>/dev/null | head -1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "idle: the program showed no window" >&2; sed 's/^/  program: /' "$work/program.log" >&2; exit 1; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
shown() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }

printf '%-34s %12s %14s %10s\n' "" "% of a core" "wake-ups / s" "PSS kB"
# measure NAME CPU_GOAL WAKEUP_GOAL: one state, after a few seconds to settle.
measure() {
  local name=$1 cpu_goal=$2 wake_goal=$3 a0 a1 e0 e1 t0 t1 p ep
  sleep 5
  read -r -a a0 < <(usage "${pids[0]}")
  read -r -a e0 < <(usage "${pids[1]}")
  threads "${pids[0]}" >"$work/threads0"
  t0=$(date +%s%N)
  sleep "$seconds"
  t1=$(date +%s%N)
  read -r -a a1 < <(usage "${pids[0]}")
  read -r -a e1 < <(usage "${pids[1]}")
  threads "${pids[0]}" >"$work/threads1"
  p=$(pss "${pids[0]}") ep=$(pss "${pids[1]}")
  awk -v n="$name" -v c=$((a1[0] - a0[0])) -v x=$((a1[1] - a0[1])) -v ec=$((e1[0] - e0[0])) -v ex=$((e1[1] - e0[1])) \
      -v ns=$((t1 - t0)) -v p="$p" -v ep="$ep" -v cg="$cpu_goal" -v wg="$wake_goal" 'BEGIN {
    cpu = 100 * c / ns; ecpu = 100 * ec / ns; w = x * 1e9 / ns; ew = ex * 1e9 / ns
    printf "%-34s %12.3f %14.2f %10d\n", n, cpu, w, p
    printf "%-34s %12.3f %14.2f %10d\n", "  empty Qt window", ecpu, ew, ep
    printf "%-34s %12s %14s %10s\n", "  ratio to the empty window", (ecpu > 0 ? sprintf("%.1f", cpu / ecpu) : "-"),
           (ew > 0 ? sprintf("%.1f", w / ew) : "-"), sprintf("%.2f", p / ep)
    printf "%-34s %12s %14s %10s\n", "  goal", "<= " cg, (wg == "" ? "" : "<= " wg), "<= +2048"
    printf "  PSS above the empty window: %d kB\n", p - ep
  }'
  # Switches per thread over the state; threads that came or went count from zero.
  awk -v s="$seconds" 'NR == FNR {before[$1] += $2; next} {after[$1] += $2}
    END {for (t in after) if (after[t] - before[t] > 0) printf "  thread %-20s %8.2f switches / s\n", t, (after[t] - before[t]) / s}' \
    "$work/threads0" "$work/threads1"
}

measure "Home panel" 0.10 3
click 224 64 # "RAM": the "Optimisation :" panel with the monitor's graphs
measure "Optimisation panel with graphs" 0.12 ""
click 148 64 # "&Accueil"
click 67 293 # "&Réduire"
eventually 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || { echo "idle: the window did not go to the tray" >&2; exit 1; }
measure "in the tray" 0.03 2
