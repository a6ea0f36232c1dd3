#!/usr/bin/env bash
# The program and its privileged helper are built hardened: hardening-check (devscripts)
# finds a position-independent executable, stack protection, fortified libc calls where
# there are any, and full RELRO with immediate binding; readelf confirms the last two.
# PELMAR_FORTIFIED=0 (a Debug build) leaves the fortified calls out of the check.
# Usage: hardening.sh PROGRAM...
set -euo pipefail
fortify=()
[[ ${PELMAR_FORTIFIED:-1} == 0 ]] && fortify=(--nofortify)
for tool in hardening-check readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup.sh installs devscripts)"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
# Control-flow protection is not asked: the linker keeps a program's CET property only when
# every object has it, and Debian 12's C start files have none.
for program in "$@"; do
  hardening-check --nocfprotection "${fortify[@]}" "$program" || fail "$program is not hardened"
  readelf --program-headers --wide "$program" | grep -q 'GNU_RELRO' || fail "$program has no RELRO segment"
  readelf --dynamic --wide "$program" | grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' || fail "$program binds lazily"
done
echo "PASS: $# programs hardened"
