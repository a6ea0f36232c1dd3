#!/usr/bin/env bash
# The Windows program end to end under Wine, on an X display of the case's own (Xvfb,
# openbox, trayer). Wine runs in a prefix of the build folder's own for these cases
# (wine-e2e/, its registry put back to the state of its first start before every case),
# with one Wine server for the case, started before the program and ended at the end with
# every process of that prefix. The program runs from an empty program folder with the
# shipped language files and the build's Help/ copied beside it (the package case: from
# the unpacked zip), inside a memory cgroup the case makes where one can be made. The test hook in the program answers the probe (probe.cpp) with what
# the windows show (TestHook.h); the mouse and keys go through the X display.
#   e2e-windows.sh CASE BUILD PROGRAM PROBE
set -euo pipefail
case_name=$1
build=$(cd "$2" && pwd)
program=$3
probe=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/xsession.sh"
source "$root/scripts/memcg.sh"
source "$root/tests/support/eventually.sh"

for tool in Xvfb openbox trayer xdotool xprop jq wine wineserver; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix="$build/wine-e2e"
wine_env=(env WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
work=$(mktemp -d)
first= parent= cgroup= feeder=
cleanup() {
  [[ -n $first ]] && { kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; } || true
  [[ -n $feeder ]] && { kill "$feeder" 2>/dev/null; wait "$feeder" 2>/dev/null; } || true
  "${wine_env[@]}" wineserver -k 2>/dev/null || true
  "${wine_env[@]}" wineserver -w 2>/dev/null || true
  stop_xsession
  memcg_remove "$parent"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n $first ]] && { kill -0 "$first" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program is not running)" >&2; }
  sed 's/^/  program: /' "$work/program.log" >&2 2>/dev/null || true
  [[ -s $work/state.json ]] && { echo "  last answer of the hook:" >&2; jq -c '.controls[] | [.name, .caption, .visible]' "$work/state.json" >&2 || true; }
  exit 1
}

# The processes of the case's prefix: Wine passes the prefix on to every process it starts.
prefix_processes() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "${p#/proc/}"
  done
  return 0
}

# The package case unpacks the zip (PROGRAM) into an empty folder and runs what it holds.
if [[ $case_name == package ]]; then
  mkdir -p "$work/unpacked"
  (cd "$work/unpacked" && cmake -E tar xf "$program") || fail "$program does not unpack"
  folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
  [[ $(echo "$folder" | wc -l) -eq 1 && $(basename "$folder") == "$(basename "$program" .zip)" ]] \
    || fail "the package does not hold one folder named after it: $folder"
  mv "$folder" "$work/prog"
  (cd "$work/prog" && find . -type f | sort) >"$work/files.txt"
else
  mkdir -p "$work/prog/Lang" "$work/prog/Help"
  cp "$program" "$work/prog/pelmar-free.exe"
  cp "$build/bin/pelmar-free-helper.exe" "$work/prog/" 2>/dev/null || true
  cp "$root"/Lang/*.lng "$work/prog/Lang/"
  cp -r "$build/bin/Help/." "$work/prog/Help/" 2>/dev/null || true
fi

start_xsession
# Wine docks its icons only in a notification area that is there when its desktop starts.
trayer_panel() {
  xdotool search --class trayer 2>/dev/null | while read -r w; do
    xwininfo -id "$w" 2>/dev/null | grep -q '"panel"' && echo "$w"; done | head -1 | grep .
}
# On a busy machine trayer now and then does not come up: it is started once more.
if [[ $case_name == tray || $case_name == english ]] && ! eventually 10 trayer_panel >/dev/null; then
  echo "e2e-windows: trayer's panel did not come; trayer starts once more"
  setsid trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true >/dev/null 2>&1 &
  XSESSION_PIDS+=($!)
  eventually 10 trayer_panel >/dev/null || fail "trayer's panel did not come"
fi
# The prefix is made once, under the case's display; each case starts from its registry as
# it was then (the program keeps its settings and the tweaks there).
if [[ ! -f $prefix.registry/system.reg ]]; then
  echo "e2e-windows: making the Wine prefix $prefix"
  rm -rf "$prefix" "$prefix.registry"
  "${wine_env[@]}" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot failed"; }
  "${wine_env[@]}" wineserver -w
  mkdir -p "$prefix.registry.new"
  cp "$prefix"/*.reg "$prefix.registry.new/"
  mv "$prefix.registry.new" "$prefix.registry"
fi
[[ -z $(prefix_processes) ]] || fail "Wine processes of $prefix were running before the case: $(prefix_processes)"
cp "$prefix.registry"/*.reg "$prefix/"
# The server and Wine's own services start outside the program's cgroup, and serve every
# Wine process of the case.
"${wine_env[@]}" wineserver -p
# The DPI case: the display at 150 %, Wine's own setting (LogPixels).
if [[ $case_name == dpi ]]; then
  "${wine_env[@]}" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null \
    || fail "the DPI cannot be set"
fi
"${wine_env[@]}" wineboot >"$work/wineboot.log" 2>&1 || true

# The optimisation's block is what the program is told is free less a reserve of a 32nd of
# the machine's memory (Wine gives the machine's own total): it runs in a group limited to
# that reserve and 512 MiB more, so the block is some 400 MiB whatever the machine. Other
# cases run in a group without a limit, so the program's processes are known exactly.
# Where no group can be made, the optimisation is skipped.
limit=
if [[ $case_name == optimisation ]]; then
  total=$(awk '$1 == "MemTotal:" {print $2}' /proc/meminfo)
  [[ $total =~ ^[0-9]+$ ]] || fail "the machine's memory cannot be read in /proc/meminfo"
  limit=$(( (512 << 20) + total * 1024 / 32 ))
fi
parent=$(memcg_make "pelmar-e2e-windows-$$" "$limit") && cgroup=$(memcg_make app "" "$parent") || {
  memcg_remove "$parent"
  parent= cgroup=
  [[ -n $limit ]] && { echo "SKIP: no memory cgroup can be made here (root and a memory controller are needed)"; exit 77; }
}

# Wine knows no cgroup: it takes the free memory /proc/meminfo tells for what the program
# may have. For the optimisation the program runs in a mount namespace of its own where
# that file tells what the group leaves (its limit less its use), rewritten in place every
# 100 ms, so its block fits in the group as the Linux program's does.
meminfo="$work/meminfo"
group_usage() { cat "$parent/memory.usage_in_bytes" 2>/dev/null || cat "$parent/memory.current"; }
group_peak() { cat "$parent/memory.max_usage_in_bytes" 2>/dev/null || cat "$parent/memory.peak"; }
write_meminfo() {
  local free=$(( (limit - $(group_usage)) / 1024 ))
  (( free > 0 )) || free=0
  printf 'MemTotal: %14d kB\nMemFree: %14d kB\nMemAvailable: %14d kB\nBuffers: %14d kB\nCached: %14d kB\nSwapTotal: %14d kB\nSwapFree: %14d kB\n' \
    $((limit / 1024)) "$free" "$free" 0 0 0 0 | dd of="$meminfo" conv=notrunc status=none
}
launch_prefix=()
if [[ -n $limit ]]; then
  unshare -m true 2>/dev/null || { echo "SKIP: no mount namespace can be made here"; exit 77; }
  write_meminfo
  (while write_meminfo; do sleep 0.1; done) &
  feeder=$!
  launch_prefix=(unshare -m sh -c 'mount --bind "$0" /proc/meminfo && exec "$@"' "$meminfo")
fi

# Starts the program in the background (in the group when there is one); $first is its pid.
launch() {
  if [[ -n $cgroup ]]; then
    (memcg_exec "$cgroup" "${launch_prefix[@]}" "${wine_env[@]}" WINEDEBUG=-all,+debugstr wine "$work/prog/pelmar-free.exe") >>"$work/program.log" 2>&1 &
  else
    "${wine_env[@]}" WINEDEBUG=-all,+debugstr wine "$work/prog/pelmar-free.exe" >>"$work/program.log" 2>&1 &
  fi
  first=$!
}

# The hook's answer, kept in $work/state.json.
snapshot() {
  "${wine_env[@]}" wine "$probe" dump "${1:-10}" >"$work/state.json.new" 2>"$work/probe.log" || return 1
  mv "$work/state.json.new" "$work/state.json"
}
probe() { "${wine_env[@]}" wine "$probe" "$@"; }
screen="$root/tests/e2e-windows/screen.py"
shots="$build/tests/e2e-windows-shots"
mkdir -p "$shots"
# A field of the control named $1 in the last answer (jq path $2, ".caption" by default);
# FORM:NAME names the control of that form, NAME alone the first of that name.
control() {
  local form= name=$1
  [[ $name == *:* ]] && { form=${name%%:*}; name=${name#*:}; }
  jq -r --arg f "$form" --arg n "$name" \
    "[.controls[] | select(.name == \$n and (\$f == \"\" or .form == \$f))] | if length == 0 then error(\"no control \" + \$n) else .[0] | ${2:-.caption} end" \
    "$work/state.json"
}
# Clicks in the middle of the control named $1, through the X display.
click() {
  local x y
  x=$(control "$1" '.rect.left + (.rect.width / 2 | floor)') || fail "no control $1"
  y=$(control "$1" '.rect.top + (.rect.height / 2 | floor)')
  xdotool mousemove "$x" "$y" click 1
}
# The program's icon in trayer: the window Wine docks in the panel.
tray_icon() {
  local panel
  panel=$(trayer_panel) && xwininfo -tree -id "$panel" | awk '/\("explorer\.exe"/ {print $1; exit 0}' | grep .
}
# A pop-up menu of the program is in view (the answer then holds the tray menu's items).
menu_open() { snapshot && jq -e '[.windows[] | select(.class == "#32768" and .visible)] | length == 1' "$work/state.json" >/dev/null; }
# The part of the display a picture of the tray menu shows: the menu (LEFT TOP WIDTH
# HEIGHT) and the notification area at the top right, with a margin.
tray_menu_area() {
  local left=$(( $1 - 24 < 0 ? 0 : $1 - 24 )) right=1024 bottom=$(( $2 + $4 + 24 > 768 ? 768 : $2 + $4 + 24 ))
  echo "$left 0 $(( right - left )) $bottom"
}
# The main window's place on the display, for a picture of it: LEFT TOP WIDTH HEIGHT.
main_window_area() {
  jq -r '.windows[] | select(.main) | .rect | "\(.left) \(.top) \(.width) \(.height)"' "$work/state.json"
}
# The names of the main window's panels in view, in the order of the description.
visible_panels() {
  jq -r '[.controls[] | select(.kind == "FramePlus" and .visible and (.name | test("^Frame[1-5]$"))) | .name] | join(" ")' "$work/state.json"
}

# Waits up to 10 s for the program to end after $1; it must end with status 0 and leave no
# process in its group.
expect_clean_end() {
  local i status=0
  for i in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "the program still runs after $1"
  wait "$first" || status=$?
  first=
  [[ $status -eq 0 ]] || fail "the program ended with status $status after $1"
  if [[ -n $cgroup ]]; then
    eventually 5 test ! -s "$cgroup/cgroup.procs" || fail "processes of the program are left after $1: $(cat "$cgroup/cgroup.procs")"
  fi
}

launch
# Up: the window answers the probe; the package's program, which has no hook, shows it.
if [[ $case_name == package ]]; then
  for i in $(seq 300); do
    main=$(xdotool search --onlyvisible --name '^Pelmar Free$' 2>/dev/null | head -1) && [[ -n $main ]] && break
    sleep 0.1
  done
  [[ -n $main ]] || fail "no window titled 'Pelmar Free' appeared"
else
  snapshot 60 || fail "the program's window did not answer the probe"
fi
# The final check finds the prefix's processes by their environment: it sees them now.
[[ -n $(prefix_processes) ]] || fail "no process of the prefix is seen by its environment"
if [[ -n $cgroup ]]; then
  grep -qx "$first" "$cgroup/cgroup.procs" || fail "the program ($first) is not in its group: $(cat "$cgroup/cgroup.procs")"
fi

case "$case_name" in
package)
  # What the zip holds: the build's programs (no test program), the shipped language files
  # and the help; the program in it has no test hook; "Quitter" ends it.
  cat "$work/files.txt"
  grep -qx './Lang/English.lng' "$work/files.txt" || fail "the package has no Lang/English.lng"
  grep -q '^\./Help/' "$work/files.txt" || fail "the package has no help"
  [[ "$(grep '\.exe$' "$work/files.txt" | xargs -n1 basename)" == "$(cd "$build/bin" && ls pelmar-free*.exe)" ]] \
    || fail "the package's programs are not the build's: $(cd "$build/bin" && ls pelmar-free*.exe)"
  ! probe dump 1 >/dev/null 2>&1 || fail "the shipped program answers the test hook's request"
  xdotool mousemove --window "$main" 443 293 click 1 # "&Quitter", where the description puts it
  expect_clean_end '"Quitter"'
  ;;
fixture)
  # The machinery itself, on a stand-in window: the hook answers across processes, a click
  # through the display reaches a control, the program ends cleanly.
  [[ $(control PelmarCB6 .checked) == false ]] || fail "PelmarCB6 starts ticked"
  click PelmarCB6
  eventually 5 eval 'snapshot && [[ $(control PelmarCB6 .checked) == true ]]' || fail "a click did not tick PelmarCB6"
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
start)
  # One main window in view, 516 x 328 at 96 DPI, on its home panel.
  jq -e '[.windows[] | select(.main and .visible)] | length == 1' "$work/state.json" >/dev/null || fail "no main window in view"
  size=$(jq -r '.windows[] | select(.main) | "\(.rect.width)x\(.rect.height)"' "$work/state.json")
  [[ $size == 516x328 ]] || fail "the main window is $size, not 516x328"
  [[ $(visible_panels) == Frame1 ]] || fail "the panels in view at the start are: $(visible_panels)"
  # The master language file, written at the start, is the one the Linux program writes
  # (tests/forms/Francais.lng), byte for byte but for the lines that hold this machine's
  # figures as shown: system, version, host name, address, update level.
  master="$work/prog/Lang/Francais.lng"
  # The start writes it in steps (the forms, then the run-time texts): it must come to that.
  machine_lines='s/^(Label1|Label2|Label7|Label11|Label12)\.Caption=.*/\1.Caption=(this machine)/'
  same_master() {
    cmp -s <(LC_ALL=C sed -E "$machine_lines" "$master") <(LC_ALL=C sed -E "$machine_lines" "$root/tests/forms/Francais.lng")
  }
  eventually 10 same_master || {
    [[ -s $master ]] || fail "no master language file was written"
    diff -a "$master" "$root/tests/forms/Francais.lng" | head -20
    fail "the master Francais.lng differs from the Linux program's (< the Windows program's, > the Linux program's)"
  }
  grep -aE '^Label(1|2|7|11|12)\.Caption=' "$master"
  # A second start ends at once, with status 0; the first copy stays, alone.
  began=$(date +%s%N)
  status=0
  timeout 20 "${wine_env[@]}" wine "$work/prog/pelmar-free.exe" >"$work/second.log" 2>&1 || status=$?
  echo "the second start ended with status $status after $(( ($(date +%s%N) - began) / 1000000 )) ms"
  [[ $status -eq 0 ]] || fail "the second start ended with status $status"
  first_process=$(jq -r .process "$work/state.json")
  snapshot || fail "the first copy no longer answers"
  [[ $(jq -r .process "$work/state.json") == "$first_process" ]] || fail "another copy answers"
  [[ $(xdotool search --onlyvisible --name '^Pelmar Free$' | wc -l) -eq 1 ]] || fail "a second window is in view"
  xdotool mousemove 0 0
  sleep 0.3
  "$screen" shot "$shots/main-window.png" $(main_window_area)
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
panels)
  # Each button shows its panel and only it; five different pictures.
  for pair in "ButtonPlus5 Frame2" "ButtonPlus4 Frame3" "ButtonPlus3 Frame4" "ButtonPlus2 Frame5" "ButtonPlus6 Frame1"; do
    set -- $pair
    click "$1"
    eventually 5 eval 'snapshot && [[ $(visible_panels) == '"$2"' ]]' || fail "$1 shows the panels: $(visible_panels)"
    "$screen" shot "$shots/panel-$2.png"
  done
  [[ $(md5sum "$shots"/panel-Frame[1-5].png | cut -d' ' -f1 | sort -u | wc -l) -eq 5 ]] || fail "the five panels do not all look different"
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
optimisation)
  # The fill, its steps and its result, in the group: what the bar and Label14 show, read
  # through the hook while the run goes.
  click ButtonPlus5 # "RAM"
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame2 ]]' || fail "RAM does not show its panel"
  sleep 1.2 # the memory tick has sized the block
  before=$(group_usage)
  click ReyCommand2 # "&Optimisez"
  for i in $(seq 150); do
    snapshot || fail "the window stopped answering during the run"
    line="$(control Bar .visible) $(control Bar .value) $(control Label14 .caption)"
    echo "$line" >>"$work/run.log"
    [[ $line =~ (Libérés|Rien\ à\ libérer|Mémoire\ insuffisante)\ : ]] && break
    sleep 0.1
  done
  uniq "$work/run.log"
  tail -1 "$work/run.log" | grep -qE 'Libérés : [0-9]+ Mo|Rien à libérer : [0-9]+ Mo' || fail "the run showed no result"
  [[ $(awk '$1 == "true" {print $2}' "$work/run.log" | sort -u | wc -l) -ge 2 ]] || fail "the bar did not move during the run"
  [[ $(cut -d' ' -f3- "$work/run.log" | sort -u | wc -l) -ge 3 ]] || fail "the run showed no steps before its result"
  peak=$(group_peak)
  oom=$(( $(memcg_oom_kills "$parent") + $(memcg_oom_kills "$cgroup") ))
  echo "use of the group: $before bytes before the run, $peak at most, of $limit; out-of-memory kills: $oom"
  (( oom == 0 )) || fail "the out-of-memory killer struck $oom times"
  (( peak - before > 128 << 20 )) || fail "the group's use rose by less than 128 MiB: no block was written in it"
  click ButtonPlus6 # "&Accueil"
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame1 ]]' || fail "Accueil does not show its panel"
  click ReyCommand1
  expect_clean_end '"Quitter" after the run'
  ;;
boost)
  # The boxes ticked as the test wants, "&Appliquer", and the registry read back by Wine's
  # own regedit: each tweak's values as its box says (the table of src/tweaks/ShutdownTweaks.cpp).
  click ButtonPlus3 # "Boost"
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame4 ]]' || fail "Boost does not show its panel"
  eventually 10 eval 'snapshot && [[ $(control PelmarPBar1 .visible) == false ]]' || fail "the load's progress did not end"
  for box in PelmarCB6 PelmarCB9; do
    [[ $(control $box .checked) == true ]] || click $box
  done
  eventually 5 eval 'snapshot && [[ $(control PelmarCB6 .checked)$(control PelmarCB9 .checked) == truetrue ]]' || fail "the boxes did not tick"
  ticks=()
  for box in PelmarCB6 PelmarCB7 PelmarCB8 PelmarCB9 PelmarCB10; do ticks+=("$(control $box .checked)"); done
  echo "ticked: ${ticks[*]}"
  click PelmarCmd2 # "&Appliquer"
  eventually 5 eval 'snapshot && [[ $(control PelmarPBar1 .visible) == true ]]' || true
  eventually 15 eval 'snapshot && [[ $(control PelmarPBar1 .visible) == false ]]' || fail "the apply's progress did not end"
  # regedit writes UTF-16; the values of the key itself, one "name"="text" a line.
  key_values() {
    "${wine_env[@]}" wine regedit /E "$(sed 's|/|\\|g' <<<"Z:$work/export.reg")" "$1" || fail "regedit could not export $1"
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' \
      | key="[$1]" awk '/^\[/ {inside = ($0 == ENVIRON["key"]); next} inside && /^"/' >"$2"
  }
  key_values 'HKEY_CURRENT_USER\Control Panel\Desktop' "$work/desktop.txt"
  key_values 'HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control' "$work/control.txt"
  has() { grep -qxF "\"$2\"=\"$3\"" "$1" || { cat "$1"; fail "$(basename "$1" .txt) lacks \"$2\"=\"$3\""; }; }
  lacks() { ! grep -q "^\"$2\"=" "$1" || { grep "^\"$2\"=" "$1"; fail "$(basename "$1" .txt) still holds $2"; }; }
  names=(HungAppTimeOut WaitToKillServiceTimeout WaitToKillAppTimeout)
  for i in 0 1 2; do
    for f in "$work/desktop.txt" "$work/control.txt"; do
      if [[ ${ticks[$i]} == true ]]; then has "$f" "${names[$i]}" 1000; else lacks "$f" "${names[$i]}"; fi
    done
  done
  if [[ ${ticks[3]} == true ]]; then has "$work/desktop.txt" AutoEndTasks 1; else has "$work/desktop.txt" AutoEndTasks 0; fi
  if [[ ${ticks[4]} == true ]]; then has "$work/desktop.txt" MenuShowDelay 0; else has "$work/desktop.txt" MenuShowDelay 500; fi
  grep -E 'HungApp|WaitToKill|AutoEnd|MenuShow' "$work/desktop.txt" "$work/control.txt"
  click ButtonPlus6
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame1 ]]' || fail "Accueil does not show its panel"
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
tray)
  # "&Réduire" hides the window to an icon in trayer; a double click on it brings the window
  # back; hidden again, a right click opens the menu, whose last item ends the program and
  # takes the icon with it.
  main_hidden() { snapshot && [[ $(jq -r '.windows[] | select(.main) | .visible' "$work/state.json") == false ]]; }
  [[ $(jq -r .tray.icon "$work/state.json") == false ]] || fail "an icon is there before the window was hidden"
  click ReyCommand3 # "&Réduire"
  eventually 5 eval 'main_hidden && [[ $(jq -r .tray.icon "$work/state.json") == true ]]' || fail "the window did not go to the tray"
  icon=$(eventually 10 tray_icon) || fail "no icon in the notification area"
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 60 1
  eventually 5 eval '! main_hidden' || fail "a double click on the icon did not bring the window back"
  click ReyCommand3
  eventually 5 main_hidden || fail "the window did not go to the tray again"
  icon=$(eventually 10 tray_icon) || fail "no icon in the notification area after the second hide"
  xdotool mousemove --window "$icon" 10 10 click 3
  eventually 5 menu_open || fail "a right click on the icon opened no menu"
  jq -r '.tray.items[] | [.name, .caption, (.items | map(.caption) | join(" | "))] | @tsv' "$work/state.json"
  [[ $(jq -r '[.tray.items[] | select(.separator | not) | .name] | join(" ")' "$work/state.json") == "retour mmm update contact pelmar quit" ]] \
    || fail "the tray menu's items are not those of frmMenu"
  jq -e '.tray.items[] | select(.name == "mmm") | .items | map(.caption) | .[0] | test("^Mémoire libre : [0-9]+([.,][0-9]+)? Mo$")' \
    "$work/state.json" >/dev/null || fail "the statistics do not give the free memory"
  [[ $(jq -r '.tray.items[] | select(.name == "quit") | .caption' "$work/state.json") == Quiter ]] || fail "the last item is not Quiter"
  menu=$(jq -r '.windows[] | select(.class == "#32768" and .visible) | .rect | "\(.left) \(.top) \(.width) \(.height)"' "$work/state.json")
  "$screen" shot "$shots/tray-menu.png" $(tray_menu_area $menu)
  set -- $menu
  xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 - 10 )) click 1 # the last item, at the menu's foot
  expect_clean_end '"Quiter"'
  eventually 5 eval '! tray_icon >/dev/null' || fail "the icon is still in the notification area"
  ;;
dpi)
  # At 150 % the window is 1.5 times its size, and the bars are still the neutral
  # painter's picture for their device pixels.
  size=$(jq -r '.windows[] | select(.main) | "\(.rect.width)x\(.rect.height)"' "$work/state.json")
  echo "the main window at 144 DPI: $size"
  [[ $size == 774x492 ]] || fail "the main window is $size at 144 DPI, not 774x492"
  xdotool mousemove 0 0
  sleep 0.3
  "$screen" shot "$shots/main-window-150.png" $(main_window_area)
  ;&
bars)
  # The memory bars of the home panel as the display shows them are, outside the middle
  # band where their caption is drawn (GDI here, Qt on Linux), the picture the Linux program
  # draws for the same state: the neutral painter's (bar-picture). Taken when the hook tells
  # the same state before and after the picture.
  bar_state() { control "$1" '.bar | "\(.position) \(.color) \(.scrolling) \(.orientation)"'; }
  for bar in RamLibre RamOqp; do
    for attempt in 1 2 3 4 5; do
      snapshot || fail "the window stopped answering"
      before=$(bar_state $bar)
      read -r left top width height < <(control $bar '.client | "\(.left) \(.top) \(.width) \(.height)"')
      dpi=$(control $bar .bar.dpi)
      "$screen" shot "$work/$bar.png" "$left" "$top" "$width" "$height"
      snapshot && [[ $(bar_state $bar) == "$before" ]] && break
    done
    echo "$bar: position, colour, style, orientation $before; ${width}x$height at $dpi DPI"
    "${wine_env[@]}" wine "$(dirname "$probe")/bar-picture.exe" $before "$width" "$height" "$dpi" \
      "$(sed 's|/|\\|g' <<<"Z:$work/$bar.ppm")" || fail "bar-picture failed"
    cp "$work/$bar.png" "$shots/bar-$bar.png"
    "$screen" same "$work/$bar.png" "$work/$bar.ppm" $(( 40 * dpi / 96 )) || fail "$bar differs from the Linux program's rendering"
  done
  click ReyCommand1
  expect_clean_end '"Quitter"'
  ;;
english)
  # English chosen in the language list: every caption of every window is English then.
  click ButtonPlus4 # "Config"
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame3 ]]' || fail "Config does not show its panel"
  [[ $(control Check7 .checked) == true ]] || click Check7 # "Changer"
  eventually 5 eval 'snapshot && [[ $(control Check7 .checked) == true ]]' || fail "Changer did not tick"
  row=$(control File1 '.items | index("English.lng")') || fail "the language list has no English.lng: $(control File1 .items)"
  height=$(probe send "$(control File1 .hwnd)" 0x01A1 0 0) # LB_GETITEMHEIGHT
  xdotool mousemove "$(control File1 '.client.left + 8')" "$(( $(control File1 .client.top) + row * height + height / 2 ))" click 1
  eventually 5 eval 'snapshot && [[ $(control File1 .value) == '"$row"' ]]' || fail "a click did not choose English.lng"
  click ButtonPlus1 # "&OK"
  eventually 5 eval 'snapshot && [[ $(control ReyCommand1 .caption) == "&Quit" ]]' || fail "the quit button is not English"
  # The advanced window too, opened from the panel and closed again.
  click frmEssaiMemCpu:PelmarCmd1 # "Ad&vanced Options"
  eventually 5 eval 'snapshot && [[ $(control advance:ReyCommand1 .visible) == true ]]' || fail "the advanced window did not open"
  jq -r '(.windows[] | ["window", .title]), (.controls[] | [.kind, .caption]) | @tsv' "$work/state.json" >"$work/english.txt"
  [[ $(control advance:ReyCommand1) == "&Close" ]] || fail "the advanced window is not English"
  click advance:ReyCommand1 # "&Close"
  eventually 5 eval 'snapshot && ! control advance:ReyCommand1 .visible 2>/dev/null | grep -qx true' \
    || fail "the advanced window did not close"
  click ButtonPlus6
  eventually 5 eval 'snapshot && [[ $(visible_panels) == Frame1 ]]' || fail "Home does not show its panel"
  xdotool mousemove 0 0 # off the window: no button lit under the pointer
  sleep 0.3
  "$screen" shot "$shots/main-window-english.png" $(main_window_area)
  # The tray menu too, opened from the icon; its last item ends the program.
  click ReyCommand3 # "&Minimise"
  icon=$(eventually 10 tray_icon) || fail "no icon in the notification area"
  xdotool mousemove --window "$icon" 10 10 click 3
  eventually 5 menu_open || fail "a right click on the icon opened no menu"
  jq -r '.tray.items | .. | objects | select(.separator == false) | ["menu item", .caption] | @tsv' "$work/state.json" >>"$work/english.txt"
  grep -qP '^menu item\tFree memory: ' "$work/english.txt" || { cat "$work/english.txt"; fail "the tray menu's statistics are not English"; }
  python3 "$root/tests/e2e/french-words.py" "$work/prog/Lang/Francais.lng" "$work/prog/Lang/English.lng" \
    <"$work/english.txt" >"$work/left.txt" || { cat "$work/left.txt"; fail "French words are left in English"; }
  echo "read in English: $(wc -l <"$work/english.txt") captions"
  set -- $(jq -r '.windows[] | select(.class == "#32768" and .visible) | .rect | "\(.left) \(.top) \(.width) \(.height)"' "$work/state.json")
  xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 - 10 )) click 1 # "Quit", at the menu's foot
  expect_clean_end '"Quit" of the tray menu'
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac

# Nothing of the prefix outlives its server.
"${wine_env[@]}" wineserver -k 2>/dev/null || true
"${wine_env[@]}" wineserver -w 2>/dev/null || true
left=$(prefix_processes)
[[ -z $left ]] || fail "Wine processes of the prefix are left after the end of its server: $left"
echo "PASS: $case_name"
