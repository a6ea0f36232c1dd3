#!/usr/bin/env bash
# `make bench`: the micro-benchmarks, then the idle program over a minute against an
# empty Qt window measured in the same run.  Usage: bench.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)

for b in "$build"/bench/bench-*; do
  [[ -f "$b" && -x "$b" ]] || continue
  case "$(basename "$b")" in bench-empty-window | bench-fill-memory | bench-optimisation-window) continue ;; esac
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done

source "$root/scripts/xsession.sh"
source "$root/scripts/memcg.sh"
work=$(mktemp -d)
group=
trap 'kill ${pids[*]:-} 2>/dev/null || true; stop_xsession; memcg_remove "$group"; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export PELMAR_REGISTRY_DIR="$work/registry"
mkdir -p "$HOME" "$PELMAR_REGISTRY_DIR" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
start_xsession

# The optimisation block's fill, and the window during it: 4 GiB blocks, inside a memory
# cgroup of 6 GiB made for them (never against the whole shared machine), on processors 0
# and 1 as a small machine has them; the fill once more on every processor.
if group=$(memcg_make "pelmar-bench-$$" $((6 << 30))); then
  echo "== bench-fill-memory (in $group, processors 0 and 1)"
  (memcg_exec "$group" taskset -c 0,1 "$build/bench/bench-fill-memory")
  echo "== bench-fill-memory (in $group, every processor)"
  (memcg_exec "$group" "$build/bench/bench-fill-memory")
  echo "== bench-optimisation-window (in $group, processors 0 and 1, on $DISPLAY)"
  (memcg_exec "$group" taskset -c 0,1 "$build/bench/bench-optimisation-window")
  echo "out-of-memory kills in the group: $(memcg_oom_kills "$group")"
  memcg_remove "$group"
else
  echo "== the fill benchmarks need a memory cgroup, and none can be made here (root and a memory controller are needed): skipped"
fi
group=

# CPU clock ticks, context switches of all threads, RSS kB, PSS kB of a process.
sample() {
  local pid=$1 cpu ctx=0 t
  cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  for t in /proc/"$pid"/task/*/status; do
    ctx=$(( ctx + $(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$t") ))
  done
  echo "$cpu $ctx $(awk '/^VmRSS/ {print $2}' "/proc/$pid/status") $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")"
}

"$build/bin/pelmar-free" & pids=($!)
"$build/bench/bench-empty-window" & pids+=($!)
sleep 5 # start-up and the first ticks are not idle
read -r c0 x0 _ _ < <(sample "${pids[0]}")
read -r e0 y0 _ _ < <(sample "${pids[1]}")
echo "== idle for $seconds s (program and empty Qt window side by side on $DISPLAY)"
sleep "$seconds"
read -r c1 x1 rss pss < <(sample "${pids[0]}")
read -r e1 y1 erss epss < <(sample "${pids[1]}")
hz=$(getconf CLK_TCK)
awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v e=$((e1 - e0)) -v y=$((y1 - y0)) -v s="$seconds" -v hz="$hz" \
    -v rss="$rss" -v pss="$pss" -v erss="$erss" -v epss="$epss" 'BEGIN {
  printf "%-18s %10s %12s %16s %10s %10s\n", "", "CPU s", "% of a core", "switches / s", "RSS kB", "PSS kB"
  printf "%-18s %10.2f %12.3f %16.2f %10d %10d\n", "pelmar-free", c/hz, 100*c/hz/s, x/s, rss, pss
  printf "%-18s %10.2f %12.3f %16.2f %10d %10d\n", "empty Qt window", e/hz, 100*e/hz/s, y/s, erss, epss
  printf "PSS above the empty window: %d kB (goal: within 2048 kB); CPU goal: under 0.15 %% of a core; wake-ups goal: at most 4 / s\n", pss - epss
}'
