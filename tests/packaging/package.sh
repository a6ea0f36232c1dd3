#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder and inspects it:
# the contents and their owners and modes, the dependencies computed from the binaries,
# lintian (no errors), and apt's dry run of installing it here.
# Usage: package.sh BUILD_DIR EXPECTED_FILES
set -euo pipefail
build=$1
expected=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian apt-get; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup.sh installs dpkg-dev and lintian)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pelmar-free_*_*.deb)
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $(basename "$deb") == "pelmar-free_${version}_${arch}.deb" ]] || fail "unexpected file name $(basename "$deb")"
[[ $arch == "$(dpkg --print-architecture)" ]] || fail "architecture $arch"

# Contents: the install's files under /usr, owned by root, with the usual modes.
dpkg-deb --contents "$deb" >"$work/contents"
awk '$1 ~ /^-/ {print substr($6, 7)}' "$work/contents" | sort >"$work/files"
missing=$(sed '/^$/d' "$expected" | sort | comm -13 "$work/files" -)
[[ -z $missing ]] || fail "missing from the package: $missing"
grep -q '^-.* \./usr/share/pelmar-free/Help/fr/index\.html$' "$work/contents" || fail "no French help"
grep -q '^-.* \./usr/share/pelmar-free/Help/en/index\.html$' "$work/contents" || fail "no English help"
owners=$(awk '$2 != "root/root"' "$work/contents")
[[ -z $owners ]] || fail "not owned by root: $owners"
# Programs: the program and its privileged helper (never set-uid: pkexec gives it its rights).
modes=$(awk 'function program(f) { return f == "./usr/bin/pelmar-free" || f ~ /^\.\/usr\/libexec\/pelmar-free\/./ }
             ($1 ~ /^d/ && $1 != "drwxr-xr-x") || (program($6) && $1 != "-rwxr-xr-x") ||
             ($1 ~ /^-/ && !program($6) && $1 != "-rw-r--r--")' "$work/contents")
[[ -z $modes ]] || fail "unusual modes: $modes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ $depends == *"$library "* ]] || fail "the dependencies lack $library"
done

lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian reports errors or warnings"; }
# A Debug build (PELMAR_FORTIFIED=0) has no fortified calls: only the other notes count there.
fortify=() ignored='^$'
[[ ${PELMAR_FORTIFIED:-1} == 0 ]] && { fortify=(--nofortify); ignored=hardening-no-fortify-functions; }
! grep -E '^.: .*hardening-' "$work/lintian" | grep -v "$ignored" || fail "lintian finds binaries without hardening"
# The packaged (stripped) program and helper keep their hardening.
dpkg-deb -x "$deb" "$work/root"
if command -v hardening-check >/dev/null; then
  hardening-check --nocfprotection "${fortify[@]}" "$work/root/usr/bin/pelmar-free" "$work/root/usr/libexec/pelmar-free/"* >"$work/hardening" \
    || { cat "$work/hardening"; fail "the packaged programs are not hardened"; }
fi

# The postrm: a purge removes /var/lib/pelmar-free, which the program makes when run as root;
# a remove keeps it. Run over a /var/lib of its own (a private mount), never the machine's.
dpkg-deb --ctrl-tarfile "$deb" | tar -x -C "$work" ./postrm
[[ $(stat -c %a "$work/postrm") == 755 ]] || fail "the postrm is not executable"
if [[ $(id -u) -eq 0 ]] && unshare -m true 2>/dev/null; then
  unshare -m sh -euc '
    mount -t tmpfs none /var/lib
    mkdir -p /var/lib/pelmar-free/registry /var/lib/other
    echo data >/var/lib/pelmar-free/registry/HKEY_LOCAL_MACHINE.reg
    "$1" remove
    [ -f /var/lib/pelmar-free/registry/HKEY_LOCAL_MACHINE.reg ] || { echo "remove took the registry"; exit 1; }
    "$1" purge
    [ ! -e /var/lib/pelmar-free ] || { echo "purge left /var/lib/pelmar-free"; exit 1; }
    [ -d /var/lib/other ] || { echo "purge took another folder"; exit 1; }
    "$1" purge' sh "$work/postrm" || fail "the postrm does not do what it says"
else
  echo "postrm not run: a private mount needs root"
fi

apt-get install --simulate --no-install-recommends -o Debug::NoLocking=true "$deb" >"$work/apt" 2>&1 \
  || { cat "$work/apt"; fail "apt cannot install the package here"; }
grep -q '^Inst pelmar-free ' "$work/apt" || { cat "$work/apt"; fail "apt would not install pelmar-free"; }
echo "PASS: $(basename "$deb"), $(grep -c '^-' "$work/contents") files, lintian without errors or warnings"
