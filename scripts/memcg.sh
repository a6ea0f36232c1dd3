# Sourced by scripts/bench.sh and the end-to-end tests: memory cgroups for the runs that put
# memory under pressure, made and removed by the run itself, so that they never press on the
# whole (shared) machine. Version 1 (the memory hierarchy) and version 2 both; root only.
#
#   memcg_make NAME [LIMIT_BYTES] [PARENT]   prints the new group's folder, or fails
#   memcg_exec GROUP COMMAND...              runs COMMAND inside GROUP (exec)
#   memcg_oom_kills GROUP                    processes the out-of-memory killer ended there
#   memcg_remove GROUP...                    removes the groups, deepest first; their
#                                            processes must have ended

# The root of the hierarchy that holds the memory controller.
memcg_root() {
  local base
  for base in /sys/fs/cgroup/memory /sys/fs/cgroup /sys/fs/cgroup/unified; do
    [[ -e $base/cgroup.procs ]] || continue
    if [[ -e $base/memory.usage_in_bytes ]] || grep -qw memory "$base/cgroup.controllers" 2>/dev/null; then
      echo "$base"
      return 0
    fi
  done
  return 1
}

memcg_make() {
  local name=$1 limit=${2:-} parent=${3:-} group
  [[ -n $parent ]] || parent=$(memcg_root) || return 1
  # Version 2 gives a group's children the controller only through its subtree_control.
  [[ -e $parent/cgroup.subtree_control ]] && { echo +memory >"$parent/cgroup.subtree_control"; } 2>/dev/null
  group=$parent/$name
  mkdir "$group" 2>/dev/null || return 1
  if [[ -n $limit ]]; then
    if [[ -e $group/memory.limit_in_bytes ]]; then
      echo "$limit" >"$group/memory.limit_in_bytes"
    elif [[ -e $group/memory.max ]]; then
      echo "$limit" >"$group/memory.max"
    else
      rmdir "$group"
      return 1
    fi || { rmdir "$group"; return 1; }
  fi
  echo "$group"
}

memcg_exec() {
  local group=$1
  shift
  exec sh -c 'echo $$ >"$1/cgroup.procs" && shift && exec "$@"' sh "$group" "$@"
}

memcg_oom_kills() {
  { cat "$1/memory.oom_control" "$1/memory.events" 2>/dev/null || true; } | awk '/^oom_kill / {s += $2} END {print s + 0}'
}

memcg_remove() {
  local group
  for group in "$@"; do
    [[ -n $group && -d $group ]] || continue
    find "$group" -depth -type d -exec rmdir {} + 2>/dev/null || true
  done
}
