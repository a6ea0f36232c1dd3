#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with the package's prefix and checks it: the
# file list, the desktop entry and the AppStream metainfo against their validators, the
# manual page, and the installed program itself under Xvfb, started as an unprivileged
# user so that its data folder is really read-only for it: it shows its window, writes the
# master language file into the user's folder, and its language list takes the user's file
# of a shipped name. Last, `make uninstall`'s script leaves no file behind.
# Usage: install.sh BUILD_DIR EXPECTED_FILES
set -euo pipefail
build=$1
expected=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/xsession.sh"

for tool in desktop-file-validate appstreamcli man setpriv xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup.sh installs it)"; exit 77; }
done

work=$(mktemp -d)
chmod 0755 "$work"
cleanup() {
  [[ -n "${program_pid:-}" ]] && { kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; } || true
  stop_xsession
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  program: /' "$work/program.log" >&2 2>/dev/null || true
  exit 1
}

# The default component is every install rule; naming it gives the manifest a name of its
# own (install_manifest_Unspecified.txt).
stage=$work/stage
prefix=$stage/usr
DESTDIR=$stage cmake --install "$build" --prefix /usr --component Unspecified >/dev/null

# The file list: exactly the expected files, the language files and help pages beside them.
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' | sort) >"$work/installed"
sort -u "$expected" >"$work/expected"
missing=$(comm -13 "$work/installed" "$work/expected")
[[ -z $missing ]] || fail "not installed: $missing"
unexpected=$(comm -23 "$work/installed" "$work/expected" | grep -Ev '^share/pelmar-free/Help/((fr|en)/[a-z]+\.(html|css)|[A-Za-z]+\.chm)$' || true)
[[ -z $unexpected ]] || fail "installed but not expected: $unexpected"
for page in fr/index.html en/index.html; do
  [[ -s $prefix/share/pelmar-free/Help/$page ]] || fail "no help page $page"
done
if command -v chmcmd >/dev/null; then
  for chm in Hlp.chm EnHlp.chm; do [[ -s $prefix/share/pelmar-free/Help/$chm ]] || fail "no compiled help $chm"; done
fi
[[ -x $prefix/bin/pelmar-free ]] || fail "the program is not executable"

# The desktop entry and the metainfo, valid and pointing at what was installed.
desktop=$(ls "$prefix"/share/applications/*.desktop)
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"
id=$(basename "$desktop" .desktop)
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $prefix/bin/$exec_line ]] || fail "Exec=$exec_line is not an installed program"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "the desktop entry's icon is not named $id"
[[ -s $prefix/share/icons/hicolor/48x48/apps/$id.png ]] || fail "no 48 px icon named $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/pelmar-free.1.gz" 2>&1 >/dev/null || true)
[[ -z $warnings ]] || fail "the manual page has warnings: $warnings"

# The installed program, run by a user who cannot write its data folder.
user=65534
home=$work/home
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$work/run
export PELMAR_REGISTRY_DIR=$home/registry
mkdir -p "$HOME" "$PELMAR_REGISTRY_DIR" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
# A language file of the user's own, named like a shipped one; the folder above it is the
# program's to make.
user_lang=$XDG_DATA_HOME/pelmar-free/Lang
mkdir -p "$XDG_DATA_HOME"
chown -R "$user:$user" "$home" "$XDG_RUNTIME_DIR"
chmod -R a-w "$stage"
unset QT_QPA_PLATFORM
start_xsession
setpriv --reuid="$user" --regid="$user" --clear-groups "$prefix/bin/pelmar-free" >"$work/program.log" 2>&1 &
program_pid=$!
window=
for i in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Pelmar Free$' 2>/dev/null || true)
  [[ -n $window ]] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended"
  sleep 0.1
done
[[ -n $window ]] || fail "the installed program showed no window"
master=$user_lang/Francais.lng
for i in $(seq 100); do grep -q '^Form.Caption=' "$master" 2>/dev/null && break; sleep 0.1; done
grep -q '^Form.Caption=' "$master" || fail "no master file in the user's folder $user_lang"
[[ $(stat -c %a "$XDG_DATA_HOME/pelmar-free") == 700 ]] || fail "the user's data folder is not private"
written=$(find "$stage" -newer "$work/installed" ! -type d)
[[ -z $written ]] || fail "the program wrote into its installed files: $written"

# The user's English.lng stands for the shipped one in the list (English.lng, Francais.lng).
setpriv --reuid="$user" --regid="$user" --clear-groups cp "$prefix/share/pelmar-free/Lang/English.lng" "$user_lang/English.lng"
xdotool mousemove --window "$window" 300 64 click 1  # "Config"
sleep 0.3
xdotool mousemove --window "$window" 380 282 click 1 # "Changer": the list is read again
sleep 0.3
xdotool mousemove --window "$window" 400 205 click 1 # English.lng, first in the list
xdotool mousemove --window "$window" 466 283 click 1 # "&OK"
sleep 0.5
conf="$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf"
grep -qx "LNG=$user_lang/English.lng" "$conf" || { cat "$conf" >&2; fail "the user's English.lng was not the one chosen"; }
kill "$program_pid" && wait "$program_pid" 2>/dev/null || true
program_pid=

chmod -R u+w "$stage"
printf '%s' "$stage" >"$work/destdir"
cmake -DMANIFEST="$build/install_manifest_Unspecified.txt" -DDESTDIR_FILE="$work/destdir" -P "$root/packaging/uninstall.cmake" >/dev/null
left=$(find "$stage" ! -type d)
[[ -z $left ]] || fail "uninstall left: $left"
[[ ! -e $prefix/share/pelmar-free ]] || fail "uninstall left the data folder"
echo "PASS: installed $(wc -l <"$work/installed") files; the installed program shows its window and writes the master into the user's folder; all removed again"
