#!/usr/bin/env bash
# pelmar_install_helper: a project with one helper is installed with two prefixes; each
# time the helper lands in libexec/pelmar-free/ and its policy, in share/polkit-1/actions/,
# names the helper's path under that prefix. Usage: helper.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$source_dir/tests/packaging/helper-project" -B "$work/build" -G Ninja -DPELMAR_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$work/build" >/dev/null
for prefix in /usr /usr/local; do
  stage=$work/stage$prefix
  DESTDIR=$stage cmake --install "$work/build" --prefix "$prefix" >/dev/null
  (cd "$stage$prefix" && find . -type f | sed 's#^\./##' | sort) >"$work/installed"
  sort "$work/build/expected-files.txt" | sed '/^$/d' >"$work/expected"
  diff "$work/expected" "$work/installed" || fail "prefix $prefix: the files differ from the declared ones"
  policy=$stage$prefix/share/polkit-1/actions/example.pelmarfree.example.policy
  grep -qF ">$prefix/libexec/pelmar-free/pelmar-free-example-helper<" "$policy" || { cat "$policy"; fail "prefix $prefix: the policy does not name the installed helper"; }
  [[ -x $stage$prefix/libexec/pelmar-free/pelmar-free-example-helper ]] || fail "prefix $prefix: no helper program"
done
echo "PASS: helper and policy installed under /usr and /usr/local"
