# Sourced by the end-to-end case drivers. eventually SECONDS CHECK...: runs the check until
# it holds, for up to SECONDS, then once more for its status: on a busy machine the window
# manager and the program answer late, so a fixed pause is either too short or too slow.
eventually() {
  local seconds=$1 i
  shift
  for i in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  "$@"
}
