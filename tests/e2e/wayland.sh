#!/usr/bin/env bash
# End-to-end checks of the real binary on a Wayland desktop: a headless sway with its bar as
# the StatusNotifier host (scripts/waysession.sh), the program natively or through XWayland,
# in an isolated home, runtime folder and program folder. The pointer is our wl-pointer;
# geometry comes from `swaymsg -t get_tree`, pixels from grim.
# Usage: wayland.sh CASE PROGRAM WL_POINTER
set -euo pipefail
case_name=$1
program=$2
pointer=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/waysession.sh"
source "$root/tests/support/eventually.sh"

for tool in sway swaymsg swaybar grim Xwayland dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -x $pointer ]] || { echo "SKIP: the test pointer was not built (no Wayland client library)"; exit 77; }
[[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ]] ||
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland*.so" >/dev/null || { echo "SKIP: Qt's Wayland plugin is not installed"; exit 77; }

work=$(mktemp -d)
chmod 0755 "$work"
cleanup() {
  [[ -n "${first:-}" ]] && { kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; } || true
  stop_waysession
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/session"
if ! start_waysession "$work/session" >"$work/why"; then
  echo "SKIP: sway cannot start here: $(cat "$work/why")"
  exit 77
fi
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$work/prog/Lang"
cp "$program" "$pointer" "$work/prog/"
cp -r "$(dirname "$program")"/Lang/. "$work/prog/Lang/" 2>/dev/null || true
[[ $(id -u) -eq 0 ]] && chown -R nobody:nogroup "$work/prog"
platform=wayland
[[ $case_name == xwayland* ]] && platform=xcb

fail() {
  echo "FAIL: $*" >&2
  kill -0 "${first:-0}" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program is not running)" >&2
  sed 's/^/  program: /' "$work/first.log" >&2 2>/dev/null || true
  tail -5 "$work/session/sway.log" | sed 's/^/  sway: /' >&2 || true
  exit 1
}

start_program() {
  QT_QPA_PLATFORM=$platform QT_LOGGING_RULES="pelmar.*.debug=true" \
    "${WAYSESSION_AS[@]}" "$work/prog/pelmar-free" >"$work/first.log" 2>&1 &
  first=$!
  eventually 30 window >/dev/null || fail "no window titled Pelmar Free"
}

# The window as sway sees it: "x y width height shell visible focused".
window() {
  as_session_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == "Pelmar Free":
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"], node.get("shell"), node.get("visible"), node.get("focused"))
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
    if node.get("type") == "root":
        sys.exit(1)
walk(json.load(sys.stdin))'
}
visible() { [[ $(window | cut -d' ' -f6) == True ]]; }
hidden() { ! window >/dev/null || [[ $(window | cut -d' ' -f6) == False ]]; }
focused() { [[ $(window | cut -d' ' -f7) == True ]]; }

# A click at (x, y) of the window.
click() {
  local x y rest
  read -r x y rest < <(window)
  as_session_user "$work/prog/wl-pointer" move $((x + $1)) $((y + $2)) wait 50 press 1 wait 50 release 1 wait 100
}

# The StatusNotifier items the bar's watcher knows.
tray_items() {
  as_session_user dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems |
    sed -n 's/.*string "\(.*\)".*/\1/p'
}

start_program
read -r x0 y0 width height shell rest < <(window)
echo "window at $x0,$y0, $width x $height, $shell"

case $case_name in
native | xwayland)
  expected=xdg_shell
  [[ $platform == xcb ]] && expected=xwayland
  [[ $shell == "$expected" ]] || fail "the window is a $shell window, not $expected"
  [[ $width -eq 516 && $height -eq 328 ]] || fail "the window is $width x $height"
  ;;
corners | xwayland-corners)
  # The window with a pixel of desktop around it: transparent corners, antialiased.
  as_session_user grim -g "$((x0 - 1)),$((y0 - 1)) $((width + 2))x$((height + 2))" "$work/session/run/window.png"
  cp "$work/session/run/window.png" "$work/window.png"
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  cp "$work/window.png" "$(dirname "$program")/../tests/e2e-shots/wayland-$platform-window.png"
  "$root/tests/e2e/corners.py" "$work/window.png" 1 1 "$width" "$height" smooth ||
    fail "the corners are not transparent and smooth"
  ;;
drag | xwayland-drag)
  for button in 1 3; do
    read -r x y rest < <(window)
    as_session_user "$work/prog/wl-pointer" move $((x + 60)) $((y + 8)) wait 100 press $button wait 100 \
      move $((x + 80)) $((y + 23)) wait 50 move $((x + 110)) $((y + 45)) wait 50 move $((x + 140)) $((y + 68)) wait 100 \
      release $button wait 200
    moved() { read -r X Y rest < <(window); (( X - x == 80 && Y - y == 60 )); }
    eventually 5 moved || fail "dragging with button $button moved the window from $x,$y to $X,$Y"
    echo "button $button: moved from $x,$y to $X,$Y"
  done
  ;;
tray | xwayland-tray)
  [[ -z $(tray_items) ]] || fail "an icon is there before the window was hidden"
  click 67 293 # "&Réduire"
  eventually 5 hidden || fail "the window is still in view after Réduire"
  item=$(tray_items)
  [[ -n $item ]] || fail "no item registered with the StatusNotifier watcher"
  echo "tray item: $item"
  # One activation, as the bar sends it for a click, brings the window back.
  service=${item%%/*}
  path=/${item#*/}
  [[ $path == "/$item" ]] && path=/StatusNotifierItem
  as_session_user dbus-send --session --type=method_call --dest="$service" "$path" org.kde.StatusNotifierItem.Activate \
    int32:0 int32:0
  eventually 5 visible || fail "one activation did not bring the window back"
  [[ -n $(tray_items) ]] || fail "the icon went away when the window came back"
  ;;
check4 | xwayland-check4)
  # "Toujours visible" cannot be ticked where no window can be kept above (its tool tip,
  # which says why, is checked by the window's tests): a click leaves it unticked, and so
  # Apply saves it.
  click 300 64  # "Config"
  sleep 0.3
  click 32 208  # Check4 "Toujours visible"
  click 90 293  # "&Appliquer"
  conf="$HOME/.config/Pelmar Free/Pelmar Free.conf"
  eventually 5 test -f "$conf" || fail "Apply saved nothing"
  cat "$conf"
  grep -qx 'AlwaysOnTop=0' "$conf" || fail "a disabled Toujours visible was saved ticked"
  ;;
second-start | xwayland-second-start)
  click 67 293 # "&Réduire"
  eventually 5 hidden || fail "the window did not go to the tray"
  status=0
  XDG_ACTIVATION_TOKEN= QT_QPA_PLATFORM=$platform timeout 10 "${WAYSESSION_AS[@]}" "$work/prog/pelmar-free" \
    >"$work/second.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "the second start ended with status $status"
  kill -0 "$first" 2>/dev/null || fail "the first copy is gone"
  eventually 5 visible || fail "a second start left the window in the tray"
  eventually 5 focused || fail "the window came forward but has no focus: $(window)"
  ;;
*)
  fail "no case $case_name"
  ;;
esac
echo "PASS: $case_name"
