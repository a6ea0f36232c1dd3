#!/usr/bin/env bash
# End-to-end checks of the real binary under Xvfb + openbox + trayer, in an isolated home,
# runtime folder and program folder.  Usage: e2e.sh CASE PROGRAM SCREENSHOT_TOOL WM_PING_TOOL
set -euo pipefail
case_name=$1
program=$2
screenshot=$3
wmping=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/xsession.sh"
source "$root/scripts/memcg.sh"
source "$root/tests/support/eventually.sh"

work=$(mktemp -d)
cleanup() {
  [[ -n "${first:-}" ]] && { kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; } || true
  [[ -n "${pinger:-}" ]] && { kill "$pinger" 2>/dev/null; wait "$pinger" 2>/dev/null; } || true
  [[ -n "${hog:-}" ]] && { kill "$hog" 2>/dev/null; wait "$hog" 2>/dev/null; } || true
  stop_xsession
  memcg_remove "${parent:-}" "${hog_group:-}"
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export PELMAR_REGISTRY_DIR="$work/registry"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/prog/Lang" "$PELMAR_REGISTRY_DIR"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/prog/pelmar-free"
cp "$(dirname "$program")/pelmar-free-helper" "$work/prog/" 2>/dev/null || true
# The Boost panel's Apply never writes this machine's /etc: its helper is the tests' build,
# whose /etc is the one under $work/root.
if [[ $case_name == tweaks || $case_name == hostile ]]; then
  rm -f "$work/prog/pelmar-free-helper"
  cp "$(dirname "$program")/../tests/pelmar-free-helper-test-root" "$work/prog/pelmar-free-helper" 2>/dev/null || true
  export PELMAR_HELPER_TEST_ROOT="$work/root"
  mkdir -p "$work/root/etc/systemd"
fi
cp -r "$(dirname "$program")"/Lang/. "$work/prog/Lang/" 2>/dev/null || true
cp -r "$(dirname "$program")"/Help "$work/prog/" 2>/dev/null || true
unset QT_QPA_PLATFORM
start_xsession

fail() {
  echo "FAIL: $*" >&2
  kill -0 "${first:-0}" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program is not running)" >&2
  sed 's/^/  program: /' "$work/first.log" >&2 2>/dev/null || true
  exit 1
}

# The Boost panel's message, which bears the window's title: waits for it, closes it with
# Return once it is in view (a key sent before lands on the main window) and waits for it to go.
close_boost_message() {
  local title='^Pelmar Free$'
  eventually 10 bash -c "[[ \$(xdotool search --onlyvisible --name '$title' | wc -l) -ge 2 ]]" || fail "no message in view"
  sleep 0.3 # mapped, then given the focus by the window manager
  xdotool key Return
  eventually 5 bash -c "[[ \$(xdotool search --onlyvisible --name '$title' | wc -l) -eq 1 ]]" || fail "the message did not close"
}

# Waits up to 10 s for the program to end after $1; it must end with status 0.
expect_clean_end() {
  local i status=0
  for i in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "the program still runs after $1"
  wait "$first" || status=$?
  first=
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
}

# Waits until a visible window titled "Pelmar Free" exists; prints the ids.
wait_for_window() {
  local i ids
  for i in $(seq 300); do # a sanitizer build on a busy machine starts slowly
    ids=$(xdotool search --onlyvisible --name '^Pelmar Free$' 2>/dev/null || true)
    [[ -n "$ids" ]] && { echo "$ids"; return 0; }
    sleep 0.1
  done
  return 1
}

# The advanced case drops the kernel's reclaimable objects for real: root only, where the
# kernel counts it.
if [[ $case_name == advanced ]]; then
  [[ $(id -u) -eq 0 ]] || { echo "SKIP: the advanced actions need root here"; exit 77; }
  grep -q '^drop_slab ' /proc/vmstat || { echo "SKIP: this kernel does not count drop_slab"; exit 77; }
  [[ -w /proc/sys/vm/drop_caches ]] || { echo "SKIP: /proc/sys/vm/drop_caches is not writable here"; exit 77; }
fi

# The translation case reads the windows as a screen reader does: through AT-SPI, on a
# session bus of the test's own.
if [[ $case_name == translation || $case_name == optimisation-result ]]; then
  start_session_bus
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

# The hostile case puts FIFOs, which wait for a writer for good, where the program reads:
# both hives, the settings file, the master language file, and the help.
if [[ $case_name == hostile ]]; then
  mkdir -p "$XDG_CONFIG_HOME/Pelmar Free"
  fifos=("$PELMAR_REGISTRY_DIR/HKEY_CURRENT_USER.reg" "$PELMAR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"
         "$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf" "$work/prog/Lang/Francais.lng")
  rm -f "${fifos[@]}" "$work/prog/Help/Hlp.chm"
  for f in "${fifos[@]}"; do mkfifo "$f"; done
  ln -s /dev/zero "$work/prog/Help/Hlp.chm"
fi

# The optimisation runs make blocks of some two thirds of the memory: they run in a child
# group without a limit of its own under a parent limited to 1 GiB (3 GiB for the quit, whose
# block must still be in the making), made for the case, so the blocks stay small and the caps
# on what can be had are checked for real. The quit runs on one processor: one writer. Where
# no cgroup can be made, those cases are skipped.
parent= cgroup= limit= cpus=
if [[ $case_name == optimisation* ]]; then
  limit=$((1 << 30))
  [[ $case_name == optimisation-*quit || $case_name == optimisation-sigterm ]] && { limit=$((3 << 30)); cpus=0; }
  [[ $case_name == optimisation-group ]] && limit=$((512 << 20))
  parent=$(memcg_make "pelmar-e2e-$$" "$limit") && cgroup=$(memcg_make app "" "$parent") \
    || { memcg_remove "$parent"; echo "SKIP: no memory cgroup can be made here (root and a memory controller are needed)"; exit 77; }
fi
# The composited case runs a compositing manager from the start: the program asks at start
# whether its window can be translucent.
if [[ $case_name == composited-corners ]]; then
  command -v xcompmgr >/dev/null || { echo "SKIP: xcompmgr is not installed"; exit 77; }
  setsid xcompmgr >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  sleep 0.5 # it takes the compositing selection as it starts
fi
launch=("$work/prog/pelmar-free")
[[ -n $cpus ]] && launch=(taskset -c "$cpus" "${launch[@]}")
if [[ -n $cgroup ]]; then
  (export QT_LOGGING_RULES="pelmar.shell.debug=true;pelmar.tweaks.debug=true" && memcg_exec "$cgroup" "${launch[@]}") >"$work/first.log" 2>&1 &
else
  QT_LOGGING_RULES="pelmar.shell.debug=true;pelmar.tweaks.debug=true" "${launch[@]}" >"$work/first.log" 2>&1 &
fi
first=$!
ids=$(wait_for_window) || fail "no window titled 'Pelmar Free' appeared"

main=$ids
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The tray icon is a small window of the program inside the notification area's panel.
icon_windows() {
  local w
  for w in $(xwininfo -root -tree | awk '/"Pelmar Free": \("pelmar-free"/ {print $1}'); do
    [[ $((w)) -ne $((main)) ]] && viewable "$w" && echo "$w"
  done
  return 0
}
icon_window() { local w; w=$(icon_windows | head -1); [[ -n $w ]] && echo "$w"; }

case "$case_name" in
window)
  [[ $(echo "$ids" | wc -l) -eq 1 ]] || fail "expected one main window, got: $ids"
  geometry=$(xdotool getwindowgeometry "$ids")
  echo "$geometry"
  echo "$geometry" | grep -q 'Geometry: 516x328' || fail "the window is not 516 x 328"
  ;;
second-instance)
  start=$(date +%s%N)
  status=0
  timeout 10 "$work/prog/pelmar-free" >"$work/second.log" 2>&1 || status=$?
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "second instance ended with status $status after ${elapsed} ms"
  [[ $status -eq 0 ]] || fail "the second instance ended with status $status"
  kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
  sleep 0.5
  [[ $(xdotool search --onlyvisible --name '^Pelmar Free$' | wc -l) -eq 1 ]] || fail "a second window appeared"

  # In the tray, the first copy's window comes forward at a second start, active.
  xdotool mousemove --window "$ids" 67 293 click 1 # "&Réduire"
  eventually 5 bash -c "! xdotool search --onlyvisible --name '^Pelmar Free\$' >/dev/null" ||
    fail "the window did not go to the tray"
  timeout 10 "$work/prog/pelmar-free" >>"$work/second.log" 2>&1 || fail "the second start from the tray failed"
  kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
  eventually 5 bash -c "xdotool search --onlyvisible --name '^Pelmar Free\$' >/dev/null" ||
    fail "a second start left the window in the tray"
  shown=$(xdotool search --onlyvisible --name '^Pelmar Free$')
  eventually 5 bash -c "[[ \$(xdotool getactivewindow) == $shown ]]" ||
    fail "the window came forward but is not active ($(xdotool getactivewindow) is)"
  ;;
corners | composited-corners)
  # Cut corners, in whole pixels by the mask without a compositing manager; antialiased on a
  # translucent window with one.
  mode=masked
  [[ $case_name == composited-corners ]] && mode=smooth
  sleep 0.5
  "$screenshot" "$work/corners.png" >/dev/null
  eval "$(xdotool getwindowgeometry --shell "$ids")"
  "$root/tests/e2e/corners.py" "$work/corners.png" "$X" "$Y" "$WIDTH" "$HEIGHT" "$mode" || fail "the corners are not $mode"
  ;;
screenshot)
  sleep 1.5 # two memory ticks
  out=$("$screenshot" "$work/shot.png")
  echo "$out"
  colours=$(echo "$out" | sed -n 's/.*colours=\([0-9]*\).*/\1/p')
  [[ ${colours:-0} -gt 50 ]] || fail "the screen looks blank ($out)"
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  cp "$work/shot.png" "$(dirname "$program")/../tests/e2e-shots/main-window.png"
  ;;
navigation)
  # Each button shows its panel: five different pictures, kept for a look.
  shots="$(dirname "$program")/../tests/e2e-shots"
  mkdir -p "$shots"
  for button in "ReyCommand-none 0 0" "ButtonPlus5 224 64" "ButtonPlus4 300 64" "ButtonPlus3 380 64" \
                "ButtonPlus2 463 64" "ButtonPlus6 148 64"; do
    set -- $button
    [[ $2 -ne 0 ]] && xdotool mousemove --window "$ids" "$2" "$3" click 1
    sleep 0.4
    "$screenshot" "$shots/panel-$1.png" >/dev/null
  done
  sums=$(md5sum "$shots"/panel-ButtonPlus[2-5].png "$shots/panel-ReyCommand-none.png" | cut -d' ' -f1 | sort -u | wc -l)
  [[ $sums -eq 5 ]] || fail "the five panels do not all look different ($sums distinct pictures)"
  ;;
quit)
  xdotool mousemove --window "$ids" 443 293 click 1
  expect_clean_end '"Quitter"'
  ;;
drag)
  for button in 1 3; do
    eval "$(xdotool getwindowgeometry --shell "$ids")"; x0=$X; y0=$Y
    xdotool mousemove --window "$ids" 60 8 mousedown $button
    for step in 1 2 3 4; do xdotool mousemove_relative -- 20 15; sleep 0.05; done
    xdotool mouseup $button
    moved() {
      eval "$(xdotool getwindowgeometry --shell "$ids")"
      (( X - x0 >= 70 && X - x0 <= 90 && Y - y0 >= 50 && Y - y0 <= 70 ))
    }
    eventually 5 moved || fail "dragging with button $button moved the window from $x0,$y0 to $X,$Y"
    echo "button $button: moved from $x0,$y0 to $X,$Y"
  done
  ;;
optimisation | optimisation-tray | optimisation-quit | optimisation-tray-quit | optimisation-sigterm | optimisation-result | optimisation-group)
  logged() { grep -qE "$1" "$work/first.log"; }
  # What a run shows at its end: what it freed, or, below one megabyte, why nothing.
  outcome="(Libérés : [1-9][0-9]* Mo|Rien à libérer : [0-9]+ Mo étaient déjà libres)"
  wait_logged() { local i; for i in $(seq "$2"); do logged "$1" && return 0; sleep 0.1; done; return 1; }
  if [[ $case_name == optimisation-tray ]]; then
    # Once to the tray and back first: the notification area is ready when the run needs it.
    xdotool mousemove --window "$ids" 67 293 click 1 # "&Réduire"
    eventually 5 icon_window >/dev/null || fail "no icon in the notification area"
    xdotool mousemove --window "$(icon_window)" 10 10 click --repeat 2 --delay 60 1
    eventually 5 viewable "$ids" || fail "a double-click on the icon did not bring the window back"
  fi
  xdotool mousemove --window "$ids" 224 64 click 1 # "RAM"
  sleep 1.2                                         # the memory tick has sized the block
  if [[ $case_name == optimisation ]]; then
    # The window manager's ping, over and over, while the block is written.
    "$wmping" "$ids" 120 >"$work/ping.log" &
    pinger=$!
  fi
  if [[ $case_name == optimisation-group ]]; then
    # A program outside the program's group, in a group of its own, holds 1.5 GB through the
    # click and gives them back while the block is written.
    hog_group=$(memcg_make "pelmar-e2e-hog-$$" $((2 << 30))) || fail "no group for the other program"
    (memcg_exec "$hog_group" /usr/bin/python3 -c \
      'import sys, time; b = b"\x01" * (1536 << 20); print("held", flush=True); time.sleep(120)') >"$work/hog.log" &
    hog=$!
    eventually 10 grep -q held "$work/hog.log" || fail "the other program did not take its memory"
  fi
  xdotool mousemove --window "$ids" 237 260 click 1 # "&Optimisez"
  wait_logged "block of [0-9]* bytes being written" 50 || fail "no block was made"
  bytes=$(sed -n 's/.*block of \([0-9]*\) bytes.*/\1/p' "$work/first.log" | head -1)
  (( bytes > 0 && bytes < limit )) || fail "the block of $bytes bytes was not kept inside the parent group's $limit"
  case $case_name in
  optimisation)
    wait_logged "block written, being given back" 600 || fail "the block was not written"
    kill -TERM "$pinger"
    wait "$pinger" || fail "the window answered no ping during the fill"
    pinger=
    cat "$work/ping.log"
    # A desktop greys a window that has not answered for a few seconds; the goal of 100 ms
    # is the benchmark's (make bench), this only tells a live window from a frozen one.
    longest=$(sed -n 's/.*longest wait \([0-9]*\).*/\1/p' "$work/ping.log")
    (( longest < 1000 )) || fail "the window left a ping unanswered for $longest ms during the fill"
    wait_logged "optimisation outcome: $outcome$" 100 || fail "the run did not show what it freed"
    ;;
  optimisation-tray)
    xdotool mousemove --window "$ids" 148 64 click 1 # "&Accueil"
    xdotool mousemove --window "$ids" 67 293 click 1 # "&Réduire" while the run goes on
    in_tray() { ! viewable "$ids" && icon_window >/dev/null; }
    eventually 5 in_tray || fail "the window did not go to the tray"
    wait_logged "optimisation outcome: $outcome \(tray message\)" 200 \
      || fail "the run's outcome did not come from the tray icon"
    ;;
  optimisation-result)
    # What a sighted user sees: the outcome, then, ten seconds later, the logo again.
    wait_logged "optimisation outcome: $outcome$" 600 || fail "the run did not show what it freed"
    shown_at=$(date +%s)
    text=$(sed -n 's/.*optimisation outcome: //p' "$work/first.log" | head -1)
    on_screen() { /usr/bin/python3 "$root/tests/e2e/accessible-texts.py" "Pelmar Free" showing >"$work/showing.txt"; }
    logo() { grep -qP '\tLogo de Pelmar Free 2\.1\t' "$work/showing.txt"; }
    outcome_shown() { grep -qF "$text" "$work/showing.txt"; }
    on_screen || fail "the window cannot be read through AT-SPI"
    outcome_shown || { cat "$work/showing.txt"; fail "the outcome is not in view"; }
    logo && fail "the logo shows over the outcome"
    idle() { on_screen && logo && ! outcome_shown; }
    eventually 20 idle || { cat "$work/showing.txt"; fail "the idle look did not come back after the outcome"; }
    after=$(( $(date +%s) - shown_at ))
    echo "the idle look came back ${after} s after the outcome"
    (( after >= 9 )) || fail "the outcome went after ${after} s, not ten"
    ;;
  optimisation-group)
    wait_logged "block written, being given back" 600 || fail "the block was not written"
    kill "$hog"
    wait "$hog" 2>/dev/null || true
    hog=
    wait_logged "optimisation outcome: $outcome$" 100 || fail "the run did not show what it freed"
    # What left the program's group of 512 MiB, never the 1.5 GB the other program gave back.
    freed=$(sed -n 's/.*optimisation outcome: Libérés : \([0-9]*\) Mo.*/\1/p' "$work/first.log" | head -1)
    (( ${freed:-0} < 300 )) || fail "the run says it freed $freed MB: the other program's memory is counted"
    ;;
  optimisation-quit)
    xdotool mousemove --window "$ids" 148 64 click 1  # "&Accueil"
    xdotool mousemove --window "$ids" 443 293 click 1 # "&Quitter" while the block is written
    expect_clean_end '"Quitter" during the fill'
    logged "block written, being given back" && fail "the block was written before Quitter: the quit did not come during the fill"
    ;;
  optimisation-tray-quit | optimisation-sigterm)
    # The end asked for from the tray menu, the window hidden, or by the session's SIGTERM,
    # while the block is written: the run is abandoned and the program gone within 2 s.
    if [[ $case_name == optimisation-tray-quit ]]; then
      xdotool mousemove --window "$ids" 148 64 click 1 # "&Accueil"
      xdotool mousemove --window "$ids" 67 293 click 1 # "&Réduire" while the block is written
      in_tray() { ! viewable "$ids" && icon_window >/dev/null; }
      eventually 5 in_tray || fail "the window did not go to the tray"
      # The menu is one more window of the program's in view: the keys wait for it.
      before=$(xdotool search --onlyvisible --pid "$first" 2>/dev/null | wc -l)
      xdotool mousemove --window "$(icon_window)" 10 10 click 3
      eventually 5 bash -c "(( \$(xdotool search --onlyvisible --pid $first 2>/dev/null | wc -l) > $before ))" ||
        fail "the tray menu did not open"
      sleep 0.2 # mapped, then given the keyboard
      asked=$(date +%s%N)
      xdotool key Up Return # "Quiter"
    else
      asked=$(date +%s%N)
      kill -TERM "$first"
    fi
    expect_clean_end "the end asked for during the fill"
    took=$(( ($(date +%s%N) - asked) / 1000000 ))
    echo "the program was gone ${took} ms after the end was asked for"
    (( took < 2000 )) || fail "the end took ${took} ms"
    logged "block written, being given back" && fail "the block was written before the end: it did not come during the fill"
    ;;
  esac
  grep "optimisation\|memory sample" "$work/first.log" || true
  [[ -z ${first:-} ]] || kill -0 "$first" 2>/dev/null || fail "the program is gone"
  oom=$(( $(memcg_oom_kills "$parent") + $(memcg_oom_kills "$cgroup") ))
  echo "block of $bytes bytes in a child group under a parent of $limit; out-of-memory kills: $oom"
  [[ $oom -eq 0 ]] || fail "the out-of-memory killer struck $oom times"
  ;;
tweaks)
  # On Linux the boxes act on the service managers' waits; the hives are not written. The
  # user's drop-in is under $XDG_CONFIG_HOME/systemd/user.conf.d, the services' one is
  # written by the helper under its test root.
  dropin="$work/root/etc/systemd/system.conf.d/50-pelmar-free.conf"
  userdropin="$XDG_CONFIG_HOME/systemd/user.conf.d/50-pelmar-free.conf"
  xdotool mousemove --window "$ids" 380 64 click 1   # "Boost"
  sleep 3                                            # the unseen progress of the load has ended
  xdotool mousemove --window "$ids" 32 198 click 1   # tick PelmarCB8 (PelmarCB7 is ticked at design)
  xdotool mousemove --window "$ids" 443 293 click 1  # "&Appliquer"
  eventually 10 grep -q "boost: Délai des menus" "$work/first.log" || fail "Apply said nothing of its boxes"
  grep "boost: " "$work/first.log"
  [[ -e $PELMAR_REGISTRY_DIR/HKEY_CURRENT_USER.reg || -e $PELMAR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg ]] &&
    fail "Apply wrote a hive on Linux"
  [[ "$(cat "$dropin" 2>/dev/null)" == *$'[Manager]\nDefaultTimeoutStopSec=10s'* ]] || fail "no services' drop-in in the test root"
  grep -qx 'DefaultTimeoutStopSec=10s' "$userdropin" || fail "the user's manager has no 10 s wait"
  [[ -e $XDG_CONFIG_HOME/systemd/user.conf ]] && fail "Apply wrote the user's own user.conf"
  grep -q "boost: Arrêt des services de votre session : attente de 10 s (à la prochaine connexion)" "$work/first.log" ||
    fail "Apply did not tell the user's wait"
  grep -q "boost: Fin automatique des tâches : aucun réglage de ce type sur ce système" "$work/first.log" ||
    fail "Apply did not say the system has no such setting"
  close_boost_message
  # A new start ticks PelmarCB8 from the user's drop-in; unticking both takes the waits away.
  xdotool mousemove --window "$ids" 148 64 click 1   # "&Accueil"
  xdotool mousemove --window "$ids" 443 293 click 1  # "&Quitter"
  expect_clean_end "Quitter"
  QT_LOGGING_RULES="pelmar.shell.debug=true" "$work/prog/pelmar-free" >"$work/first.log" 2>&1 &
  first=$!
  ids=$(wait_for_window) || fail "the program did not start again"
  xdotool mousemove --window "$ids" 380 64 click 1
  sleep 3
  xdotool mousemove --window "$ids" 32 176 click 1   # untick PelmarCB7
  xdotool mousemove --window "$ids" 32 198 click 1   # untick PelmarCB8, ticked at load
  xdotool mousemove --window "$ids" 443 293 click 1
  eventually 10 grep -q "boost: Délai des menus" "$work/first.log" || fail "the second Apply said nothing"
  grep "boost: " "$work/first.log"
  [[ -e $dropin ]] && fail "the services' drop-in is still there"
  [[ -e $userdropin ]] && fail "the user's drop-in is still there"
  grep -q "boost: Arrêt des services de votre session : attente de 90 s (à la prochaine connexion)" "$work/first.log" ||
    fail "the user's wait was not told back at 90 s"
  ;;
hostile)
  # The window came: the start read none of the FIFOs. Boost's Apply touches no hive on
  # Linux and says what became of each box, and the window then still answers: its message
  # closes with Return, and "Quitter" ends the program.
  xdotool mousemove --window "$ids" 380 64 click 1   # "Boost"
  sleep 3
  xdotool mousemove --window "$ids" 443 293 click 1  # "&Appliquer"
  eventually 10 grep -q "boost: Délai des menus" "$work/first.log" || fail "Apply said nothing of its boxes"
  [[ -e $PELMAR_REGISTRY_DIR/HKEY_CURRENT_USER.reg && ! -p $PELMAR_REGISTRY_DIR/HKEY_CURRENT_USER.reg ]] && fail "Apply wrote a hive"
  close_boost_message
  xdotool mousemove --window "$ids" 148 64 click 1   # "&Accueil"
  xdotool mousemove --window "$ids" 443 293 click 1  # "&Quitter"
  for i in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "the window no longer answers after Apply"
  first=
  for f in "${fifos[@]}"; do [[ -p $f ]] || fail "$f is no longer the FIFO it was"; done
  ;;
tray)
  icon_window >/dev/null && fail "an icon is there before the window was hidden"
  hidden() { ! viewable "$main" && icon_window >/dev/null; }
  # Moved off the centre first: the window comes back where it was.
  xdotool windowmove "$main" 100 120
  eventually 5 bash -c "xdotool getwindowgeometry '$main' | grep -q 'Position: 100,120'" || fail "the window did not move"
  xdotool mousemove --window "$main" 67 293 click 1 # "&Réduire"
  eventually 5 hidden || true
  viewable "$main" && fail "the window is still in view after Réduire"
  icon=$(icon_window) || fail "no icon in the notification area"
  xdotool getwindowgeometry "$icon"
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 60 1
  eventually 5 viewable "$main" || fail "a double-click on the icon did not bring the window back"
  eventually 5 bash -c "xdotool getwindowgeometry '$main' | grep -q 'Position: 100,120'" ||
    fail "the window came back elsewhere: $(xdotool getwindowgeometry "$main")"
  icon_window >/dev/null || fail "the icon went away when the window came back"

  # Hidden again, a right click opens the menu with the live figures; its last item,
  # "Quiter", ends the program and takes the icon with it.
  xdotool mousemove --window "$main" 67 293 click 1
  eventually 5 hidden || true
  icon=$(icon_window) || fail "no icon after the second hide"
  [[ $(icon_windows | wc -l) -eq 1 ]] || fail "two hides left more than one icon"
  xdotool mousemove --window "$icon" 10 10 click 3
  sleep 0.8
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  "$screenshot" "$(dirname "$program")/../tests/e2e-shots/tray-menu.png"
  xdotool key Up Return
  for i in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "Quiter did not end the program"
  wait "$first" || fail "the program ended with an error"
  first=
  no_icon() { [[ -z $(icon_windows) ]]; }
  eventually 5 no_icon || fail "an icon is left behind"
  ;;
english)
  shots="$(dirname "$program")/../tests/e2e-shots"
  mkdir -p "$shots"
  xdotool mousemove --window "$ids" 300 64 click 1  # "Config"
  sleep 0.3
  "$screenshot" "$shots/config-french.png" >/dev/null
  xdotool mousemove --window "$ids" 380 282 click 1 # "Changer"
  sleep 0.3
  xdotool mousemove --window "$ids" 400 205 click 1 # English.lng, first in the list
  xdotool mousemove --window "$ids" 466 283 click 1 # "&OK"
  sleep 0.5
  "$screenshot" "$shots/config-english.png" >/dev/null
  conf="$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf"
  cat "$conf"
  grep -q "LNG=$work/prog/Lang/English.lng" "$conf" || fail "the choice of English.lng was not saved"
  grep -q '^Form.Caption=' "$work/prog/Lang/Francais.lng" || fail "no master file was written"
  grep -q '^\[Texts\]' "$work/prog/Lang/Francais.lng" || fail "the master file has no run-time texts"
  grep -qi '^ReyCommand1.Caption=&Quit' "$work/prog/Lang/English.lng" || fail "English.lng has no English quit button"
  ;;
advanced)
  drop_slab() { awk '$1 == "drop_slab" {print $2}' /proc/vmstat; }
  xdotool mousemove --window "$ids" 300 64 click 1        # "Config"
  sleep 0.3
  xdotool mousemove --window "$ids" 265 293 click 1       # "&Options Avancées"
  sleep 0.8
  advanced=$(xdotool search --onlyvisible --name '^Pelmar Free 2.7$' | head -1)
  [[ -n $advanced ]] || fail "the advanced window is not in view"
  before=$(drop_slab)
  xdotool mousemove --window "$advanced" 34 88 click 1    # untick the swap box: nothing at quit
  xdotool mousemove --window "$advanced" 34 136 click 1   # tick "Optimisez la mémoire du noyau"
  xdotool mousemove --window "$advanced" 60 220 click 1   # "&Appliquer"
  for i in $(seq 100); do grep -q "advanced actions: Mémoire du noyau" "$work/first.log" && break; sleep 0.1; done
  grep "advanced actions" "$work/first.log" || true
  grep -q "advanced actions: Mémoire du noyau : [0-9]* Mo libérés" "$work/first.log" || fail "no kernel memory line"
  grep -q "advanced actions: Fichier d'échange" "$work/first.log" && fail "the swap box was still ticked"
  after=$(drop_slab)
  echo "drop_slab: $before before, $after after"
  (( after == before + 1 )) || fail "drop_slab went from $before to $after"
  for i in $(seq 30); do xdotool search --onlyvisible --name '^Optimisation avancée$' >/dev/null && break; sleep 0.1; done
  xdotool search --onlyvisible --name '^Optimisation avancée$' >/dev/null || fail "no message in view"
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  "$screenshot" "$(dirname "$program")/../tests/e2e-shots/advanced-message.png" >/dev/null
  ;;
translation)
  reader=(/usr/bin/python3 "$root/tests/e2e/accessible-texts.py" "Pelmar Free")
  master="$work/prog/Lang/Francais.lng"
  english="$work/prog/Lang/English.lng"
  heard="$work/english.txt"
  read_windows() { "${reader[@]}" tree >>"$1" || fail "the windows cannot be read through AT-SPI"; }
  # Listens for the focus while the keys given walk a pop-up menu.
  read_menu() {
    local out=$1 listener; shift
    "${reader[@]}" listen 6 >>"$out" 2>"$work/listen.log" &
    listener=$!
    for i in $(seq 50); do grep -q listening "$work/listen.log" 2>/dev/null && break; sleep 0.1; done
    "$@"
    wait "$listener" || fail "the menu cannot be read through AT-SPI"
  }
  keys() { local k; for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }
  # The "&OK" of the language list, with its row-th file selected (1 English, 2 Francais).
  choose_language() {
    xdotool mousemove --window "$ids" 300 64 click 1   # "Config"
    sleep 0.3
    if [[ $1 -eq 1 ]]; then xdotool mousemove --window "$ids" 380 282 click 1; sleep 0.3; fi # "Changer"
    xdotool mousemove --window "$ids" 400 205 click 1  # the first file
    if [[ $2 -eq 2 ]]; then xdotool key Down; fi
    xdotool mousemove --window "$ids" 466 283 click 1  # "&OK"
    sleep 0.5
  }

  choose_language 1 1
  grep -q "LNG=$english" "$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf" || fail "English.lng was not chosen"
  # Every panel, as a user goes through them.
  for x in 148 224 300 380 463; do
    xdotool mousemove --window "$ids" "$x" 64 click 1
    sleep 0.3
    read_windows "$heard"
  done
  # The monitor's menu and property sheet, on the RAM panel.
  xdotool mousemove --window "$ids" 224 64 click 1
  sleep 0.3
  read_menu "$heard" eval 'xdotool mousemove --window "$ids" 100 150 click 3; sleep 0.5; keys Down; xdotool key Return'
  sleep 0.5
  read_windows "$heard"
  grep -qP '^dialog\taiMemCpu1 Properties' "$heard" || { cat "$heard"; fail "the property sheet did not open in English"; }
  xdotool key Escape
  sleep 0.3
  # The tray menu and its submenu.
  xdotool mousemove --window "$ids" 148 64 click 1      # "&Home", where "&Minimise" is
  sleep 0.3
  xdotool mousemove --window "$ids" 67 293 click 1
  icon=
  find_icon() {
    local w
    for w in $(xwininfo -root -tree | awk '/"Pelmar Free": \("pelmar-free"/ {print $1}'); do
      if [[ $((w)) -ne $((ids)) ]] && xwininfo -id "$w" | grep -q IsViewable; then icon=$w; return 0; fi
    done
    return 1
  }
  eventually 5 find_icon || fail "no icon in the notification area"
  read_menu "$heard" eval 'xdotool mousemove --window "$icon" 10 10 click 3; sleep 0.6; keys Down Down Right Down Down Left Down Down Down Down Down; xdotool key Escape'
  grep -qP '^menu item\tFree memory: ' "$heard" || { cat "$heard"; fail "the tray's statistics were not heard in English"; }
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 60 1
  sleep 0.8
  # The advanced window.
  xdotool mousemove --window "$ids" 300 64 click 1
  sleep 0.3
  xdotool mousemove --window "$ids" 265 293 click 1     # "Ad&vanced Options"
  sleep 0.8
  read_windows "$heard"
  grep -qP '^push button\tClose' "$heard" || { cat "$heard"; fail "the advanced window was not read in English"; }
  advanced=$(xdotool search --onlyvisible --name '^Pelmar Free 2.7$' | head -1)
  [[ -n $advanced ]] || fail "the advanced window is not in view"
  xdotool mousemove --window "$advanced" 240 220 click 1 # "&Close"
  sleep 0.8

  echo "== read in English: $(wc -l <"$heard") objects"
  /usr/bin/python3 "$root/tests/e2e/french-words.py" "$master" "$english" <"$heard" >"$work/left.txt" || true
  [[ -s $work/left.txt ]] && { cat "$work/left.txt"; fail "French words are left in English"; }

  # Back to French: the French texts again, the description whole.
  choose_language 2 2
  grep -q "LNG=$master" "$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf" || fail "Francais.lng was not chosen"
  read_windows "$work/french.txt"
  grep -qP '^label\tMémoire libre : ' "$work/french.txt" || { cat "$work/french.txt"; fail "the memory lines are not French again"; }
  grep -qP "^label\\tPelmar Free 2.7 est le logiciel.* par d'autres programmes \\.\\t" "$work/french.txt" \
    || { grep 'Pelmar Free 2.7' "$work/french.txt"; fail "the French description is not whole"; }
  ;;
configuration)
  # "Toujours visible" and "Lancer au démarrage" applied: the window manager's above state
  # and the autostart entry; after a restart both are still ticked and in force.
  entry="$XDG_CONFIG_HOME/autostart/pelmar-free.desktop"
  conf="$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf"
  above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
  # The window (and its id) once its above state is `want` (yes or no), waiting for a slow
  # build.
  settled_window() {
    local i id
    for i in $(seq 50); do
      id=$(wait_for_window | tail -1) || return 1
      if above "$id"; then [[ $1 == yes ]] && { echo "$id"; return 0; }
      else [[ $1 == no ]] && { echo "$id"; return 0; }; fi
      sleep 0.1
    done
    echo "$id"
  }
  quit_program() {
    xdotool mousemove --window "$1" 148 64 click 1 # "&Accueil"
    xdotool mousemove --window "$1" 443 293 click 1 # "&Quitter"
    wait "$first" || fail "the program ended with an error"
    first=
  }
  above "$ids" && fail "the window is above the others before anything was applied"
  # Moved off the centre first: Apply keeps the window where it is, the same window.
  xdotool windowmove "$ids" 100 120
  eventually 5 bash -c "xdotool getwindowgeometry '$ids' | grep -q 'Position: 100,120'" || fail "the window did not move"
  before=$ids
  xdotool mousemove --window "$ids" 300 64 click 1 # "Config"
  sleep 0.3
  xdotool mousemove --window "$ids" 32 208 click 1 # Check4 "Toujours visible"
  xdotool mousemove --window "$ids" 32 230 click 1 # Check5 "Lancer au démarrage"
  xdotool mousemove --window "$ids" 90 293 click 1 # "&Appliquer"
  ids=$(settled_window yes) || fail "the window went away on Apply"
  xprop -id "$ids" _NET_WM_STATE
  above "$ids" || fail "the window is not above the others after Apply"
  [[ $ids == "$before" ]] || fail "Apply made a new window ($before became $ids)"
  xdotool getwindowgeometry "$ids" | grep -q 'Position: 100,120' || fail "Apply moved the window: $(xdotool getwindowgeometry "$ids")"
  [[ -f $entry ]] || fail "no autostart entry at $entry"
  cat "$entry"
  desktop-file-validate "$entry" || fail "the autostart entry is not valid"
  grep -qxF "Exec=\"$work/prog/pelmar-free\"" "$entry" || fail "the entry does not start $work/prog/pelmar-free"
  cat "$conf"
  "$screenshot" "$work/applied.png" >/dev/null
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  cp "$work/applied.png" "$(dirname "$program")/../tests/e2e-shots/config-applied.png"
  quit_program "$ids"

  # Started again from a folder whose name needs quoting: the entry follows the program.
  mkdir -p "$work/Pelmar \$Free"
  cp -r "$work/prog/." "$work/Pelmar \$Free/"
  QT_LOGGING_RULES="pelmar.shell.debug=true" "$work/Pelmar \$Free/pelmar-free" >"$work/first.log" 2>&1 &
  first=$!
  wait_for_window >/dev/null || fail "the program did not start again"
  ids=$(settled_window yes)
  above "$ids" || fail "the window is not above the others after a restart"
  grep -qxF 'Exec="'"$work"'/Pelmar \\$Free/pelmar-free"' "$entry" || { cat "$entry"; fail "the entry was not rewritten for the new place"; }
  desktop-file-validate "$entry" || fail "the rewritten autostart entry is not valid"
  # Both boxes came back ticked: an Apply without touching them keeps both in force.
  before=$(md5sum <"$conf")
  xdotool mousemove --window "$ids" 300 64 click 1
  sleep 0.3
  xdotool mousemove --window "$ids" 90 293 click 1
  sleep 1
  ids=$(settled_window yes) || fail "the window went away on the second Apply"
  [[ "$(md5sum <"$conf")" == "$before" ]] || { cat "$conf"; fail "the boxes did not come back ticked"; }
  above "$ids" || fail "the above state went away on the second Apply"
  [[ -f $entry ]] || fail "the autostart entry went away on the second Apply"

  # Both unticked: the state and the entry go.
  xdotool mousemove --window "$ids" 32 208 click 1
  xdotool mousemove --window "$ids" 32 230 click 1
  xdotool mousemove --window "$ids" 90 293 click 1
  ids=$(settled_window no) || fail "the window went away on the third Apply"
  sleep 0.5
  above "$ids" && fail "the window is still above the others"
  [[ -e $entry ]] && fail "the autostart entry is still there"
  ;;
minutes)
  # The minutes box takes only what can make a number of minutes: typed "ab99999", it keeps
  # "999", which Apply saves.
  conf="$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf"
  xdotool mousemove --window "$ids" 300 64 click 1   # "Config"
  sleep 0.3
  xdotool mousemove --window "$ids" 310 246 click 1  # Text3
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 'ab99999'
  xdotool mousemove --window "$ids" 90 293 click 1   # "&Appliquer"
  eventually 5 grep -q '^Minutes=999$' "$conf" || { cat "$conf" 2>/dev/null; fail "the box did not keep 999 of ab99999"; }
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  "$screenshot" "$(dirname "$program")/../tests/e2e-shots/config-minutes.png" >/dev/null
  ;;
timed-method)
  # "Optimisez chaque" ticked with no method chooses "Automatique": Apply saves both and the
  # runs are timed. With "Manuelle" the panel says that the runs need "Automatique".
  conf="$XDG_CONFIG_HOME/Pelmar Free/Pelmar Free.conf"
  xdotool mousemove --window "$ids" 300 64 click 1  # "Config"
  sleep 0.3
  xdotool mousemove --window "$ids" 190 246 click 1 # Check1 "Optimisez chaque"
  xdotool mousemove --window "$ids" 90 293 click 1  # "&Appliquer"
  # The keys are written one after the other: both are waited for.
  saved() { grep -q "^Method=$1" "$conf" && grep -q "^OptimiseEvery=1" "$conf"; }
  eventually 5 saved Automatic || { cat "$conf"; fail "ticking Optimisez chaque did not choose Automatique, or was not saved"; }
  eventually 5 grep -q 'apply: the panel says Configuration appliquée.' "$work/first.log" || fail "the panel did not say it applied"
  xdotool mousemove --window "$ids" 34 156 click 1  # Option2 "&Manuelle"
  xdotool mousemove --window "$ids" 90 293 click 1  # "&Appliquer"
  eventually 5 saved Manual || { cat "$conf"; fail "Manuelle was not saved"; }
  eventually 5 grep -q 'apply: the panel says Appliquée ; « Optimisez chaque » demande « Automatique ».' "$work/first.log" \
    || fail "the panel did not say that the timed runs need Automatique"
  mkdir -p "$(dirname "$program")/../tests/e2e-shots"
  "$screenshot" "$(dirname "$program")/../tests/e2e-shots/config-timed-needs-automatic.png" >/dev/null
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS: $case_name"
