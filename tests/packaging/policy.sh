#!/usr/bin/env bash
# The helper's polkit policy, as an install writes it: valid against polkit's own DTD, one
# action whose path is the installed helper, administrators only, asked once for a while.
# Usage: policy.sh POLICY.in
set -euo pipefail
policy_in=$1
dtd=/usr/share/polkit-1/policyconfig-1.dtd
command -v xmllint >/dev/null || { echo "SKIP: xmllint is missing"; exit 77; }
[[ -r $dtd ]] || { echo "SKIP: no polkit DTD at $dtd"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
helper=/usr/libexec/pelmar-free/pelmar-free-helper
sed "s|@PELMAR_HELPER_PATH@|$helper|g" "$policy_in" >"$work/policy"

fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q '@' "$work/policy" && fail "a placeholder is left in the policy"
xmllint --noout --nonet --dtdvalid "$dtd" "$work/policy" || fail "the policy does not follow polkit's DTD"
value() { xmllint --nonet --xpath "string($1)" "$work/policy"; }
[[ $(value 'count(/policyconfig/action)') == 1 ]] || fail "the policy should hold one action"
id=$(value '/policyconfig/action/@id')
[[ "$(basename "$policy_in" .policy.in)" == "$id" ]] || fail "the file is not named after its action $id"
[[ $id =~ ^[a-z0-9.-]+$ ]] || fail "polkit action ids are lower case: $id"
[[ $(value '/policyconfig/action/annotate[@key="org.freedesktop.policykit.exec.path"]') == "$helper" ]] \
  || fail "the action does not name the installed helper"
for setting in allow_any:auth_admin allow_inactive:auth_admin allow_active:auth_admin_keep; do
  [[ $(value "/policyconfig/action/defaults/${setting%%:*}") == "${setting#*:}" ]] || fail "${setting%%:*} is not ${setting#*:}"
done
echo "policy $id valid: $helper, auth_admin_keep for the active session"
