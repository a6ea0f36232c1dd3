#!/usr/bin/env bash
# `make bench`: the micro-benchmarks, then the idle program in three states, a minute each
# (or SECONDS), against an empty Qt window measured in the same run.
# Usage: bench.sh BUILD_DIR [SECONDS]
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
trap 'stop_xsession; memcg_remove "$group"; rm -rf "$work"' EXIT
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

echo "== idle: the Home panel, the graphs, the tray, $seconds s each, against an empty Qt window"
"$root/bench/idle.sh" "$build/bin/pelmar-free" "$build/bench/bench-empty-window" "$seconds"
