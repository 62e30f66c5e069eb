#!/usr/bin/env bash
# The windowed program's console typed into by xdotool, faster than frames
# and right after Enter: every key arrives, in order.
# Usage: ConsoleTypingEndToEnd.sh PROGRAM [SCREENSHOT_DIR]
set -uo pipefail
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools xdotool xwininfo import

program=$1
shots=${2:-}
startPrivateXServer 361 420

# A stored number, in decimal; empty when there is none.
stored() {
  local hex
  hex=$(grep -i "^\"$1\"=dword:" "$settings" 2>/dev/null | sed 's/.*dword://')
  [ -n "$hex" ] && echo $((16#$hex))
}
windowed() { xdotool search --name '^Render$' getwindowgeometry %@ 2>/dev/null | grep -q 'Geometry: 800x600'; }

"$program" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")
waitFor "xdotool search --name '^Render\$' >/dev/null 2>&1" 20 || { fail "no window"; finish; exit; }
# Alt+Enter gives the window, which keeps the console.
waitFor "windowed" 1 || xdotool key alt+Return
waitFor "windowed" 20 || { fail "Alt+Enter gave no window"; finish; exit; }
waitFor "xwininfo -name Render | grep -q IsViewable" 10
window=$(xdotool search --name '^Render$' | tail -1)
xdotool mousemove --window "$window" 400 300

# Lines (letters, digits and spaces) typed as one run of keys, delay ms a
# key: Enter follows each line at once, and the next line follows Enter.
typeLines() {
  local delay=$1 line i c keys=()
  shift
  for line in "$@"; do
    for ((i = 0; i < ${#line}; i++)); do
      c=${line:i:1}
      [ "$c" = " " ] && keys+=(space) || keys+=("$c")
    done
    keys+=(Return)
  done
  xdotool key --delay "$delay" "${keys[@]}"
}

# The console opens, and what follows its key at once goes into it.
xdotool key Tab
for delay in 40 20 10 0; do
  typeLines "$delay" "set Typed${delay}a 11" pos "set Typed${delay}b 22" angles "set Typed${delay}c 33"
done
for delay in 40 20 10 0; do
  for value in a:11 b:22 c:33; do
    name=Typed$delay${value%%:*}
    if waitFor "[ \"\$(stored $name)\" = ${value#*:} ]" 10; then
      pass "$name typed at $delay ms a key"
    else
      fail "$name typed at $delay ms a key was not stored (log: $(tr '\r' ' ' <"$work/app.log" | tail -c 200))"
    fi
  done
done

# The lines of the issue's typist: pos and angles after each other.
for _ in 1 2 3 4; do
  xdotool type --delay 40 "pos"
  xdotool key Return
  xdotool type --delay 40 "angles"
  xdotool key Return
done
typeLines 10 "set Done 1"
waitFor "[ \"\$(stored Done)\" = 1 ]" 10 || fail "the last line was not run"
[ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/console-typed.png"

typeLines 10 quit
if waitFor "! alive $app" 20; then
  wait "$app"
  status=$?
  [ "$status" = 0 ] && pass "quit typed at speed ends the program" || fail "the program ended with $status"
else
  fail "quit typed at speed did not end the program"
fi
finish
