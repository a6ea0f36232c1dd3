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

# One line per thread: id, name, nanoseconds on a processor, context switches.
snapshot() {
  local t n
  for t in /proc/"$1"/task/*; do
    read -r n _ <"$t/schedstat" 2>/dev/null || continue
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' '_' <"$t/comm")" "$n" \
      "$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status")"
  done
}
# What each thread spent between two snapshots (a thread that started since counts from
# zero, one that ended is missing from both sums): "total NS SWITCHES", then
# "thread NAME SWITCHES" for each thread that switched.
spent() {
  awk 'NR == FNR {ns[$1] = $3; sw[$1] = $4; next}
    {dn = $3 - ns[$1]; ds = $4 - sw[$1]; tns += dn; tsw += ds; if (ds > 0) by[$2] += ds}
    END {print "total", tns + 0, tsw + 0; for (t in by) print "thread", t, by[t]}' "$1" "$2"
}
pss() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }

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
  local name=$1 cpu_goal=$2 wake_goal=$3 t0 t1 p ep
  sleep 5
  snapshot "${pids[0]}" >"$work/program0"
  snapshot "${pids[1]}" >"$work/empty0"
  t0=$(date +%s%N)
  sleep "$seconds"
  t1=$(date +%s%N)
  snapshot "${pids[0]}" >"$work/program1"
  snapshot "${pids[1]}" >"$work/empty1"
  p=$(pss "${pids[0]}") ep=$(pss "${pids[1]}")
  { spent "$work/program0" "$work/program1"; spent "$work/empty0" "$work/empty1" | sed 's/^total/empty/'; } |
    awk -v n="$name" -v ns=$((t1 - t0)) -v p="$p" -v ep="$ep" -v cg="$cpu_goal" -v wg="$wake_goal" '
    $1 == "total" {cpu = 100 * $2 / ns; w = $3 * 1e9 / ns}
    $1 == "empty" {ecpu = 100 * $2 / ns; ew = $3 * 1e9 / ns}
    $1 == "thread" {threads = threads sprintf("  thread %-20s %8.2f switches / s\n", $2, $3 * 1e9 / ns)}
    END {
      printf "%-34s %12.3f %14.2f %10d\n", n, cpu, w, p
      printf "%-34s %12.3f %14.2f %10d\n", "  empty Qt window", ecpu, ew, ep
      printf "%-34s %12s %14s %10s\n", "  ratio to the empty window", (ecpu > 0 ? sprintf("%.1f", cpu / ecpu) : "-"),
             (ew > 0 ? sprintf("%.1f", w / ew) : "-"), sprintf("%.2f", p / ep)
      printf "%-34s %12s %14s %10s\n", "  goal", "<= " cg, (wg == "" ? "" : "<= " wg), "<= +2048"
      printf "  PSS above the empty window: %d kB\n%s", p - ep, threads
    }'
}

measure "Home panel" 0.10 3
click 224 64 # "RAM": the "Optimisation :" panel with the monitor's graphs
measure "Optimisation panel with graphs" 0.12 ""
click 148 64 # "&Accueil"
click 67 293 # "&Réduire"
eventually 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || { echo "idle: the window did not go to the tray" >&2; exit 1; }
measure "in the tray" 0.03 2
