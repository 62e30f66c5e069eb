#!/usr/bin/env bash
# End to end on the windowed program on a private X server, driven with
# xdotool through real input: a menu opened and closed, a menu command
# stored, the console typed into without flying the eye, and File > Exit.
# Usage: ui_e2e.sh BIN_DIR SCREENSHOT_DIR
set -uo pipefail

bin=$(cd "$1" && pwd)
shots=$2
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdotool xwininfo convert compare import
mkdir -p "$shots" "$work/cwd"
export XDG_DATA_HOME="$work/data"
startPrivateXServer 361 399 24 1024x768

# The windowed window: 800 x 600.
windowed() { xdotool getwindowgeometry "$(renderWindow)" 2>/dev/null | grep -q 'Geometry: 800x600'; }
shot() { import -window root "$shots/$1.png"; }
# Whether a region WxH+X+Y of the window's client area is one plain colour.
plainRegion() {
  pictureOf "$window" "$work/region.png" &&
    [ "$(convert "$work/region.png" -crop "$1" +repage -format '%[fx:int(255*standard_deviation)]' info:)" -le 3 ]
}
# A click on a point of the client area, once a frame has seen the pointer there.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  twoFrames
  xdotool click 1
}
# Two frames drawn from now: the scene moves in each.
twoFrames() {
  local frame
  for frame in 1 2; do
    pictureOf "$window" "$work/frame.png" && movesIn "$window" "$work/frame.png" 20 || return 1
  done
}
# Whether the console's input pane shows: a blue strip along the client area's bottom.
consoleShown() {
  local height
  height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
  pictureOf "$window" "$work/console.png" &&
    [ "$(convert "$work/console.png" -crop "600x10+50+$((height - 16))" +repage \
      -format '%[fx:int(100*(mean.b-mean.r))]' info:)" -gt 5 ]
}
# One console line, typed and entered once the input pane has the keyboard
# again (the frame after a line is run gives it back).
console() {
  twoFrames
  xdotool type --delay 40 "$1"
  xdotool key Return
}

# Menu bar and item positions for the interface's fonts; under a title, its
# popup when it is open, the scene's black sky otherwise.
FILE_MENU="23 10"; EXIT="23 82"; FILE_POPUP="120x60+4+26"
PREFERENCES_MENU="171 10"; SHOW_DEBUG_INFO="185 139"; PREFERENCES_POPUP="120x60+152+26"

# Started from a folder of its own (the data is found beside the program),
# fullscreen; Alt+Enter gives the window.
(cd "$work/cwd" && exec "$bin/zorva-chess" >"$work/app.log" 2>&1) &
app=$!
pids+=("$app")
waitFor 'otherRenderWindow none' 30 && drawsInto "$window" "$work/first.png" 30 ||
  { fail "no window: $(cat "$work/app.log")"; exit 1; }
xdotool key alt+Return
waitFor windowed 30 || { fail "Alt+Enter gave no window"; exit 1; }
window=$(renderWindow)
drawsInto "$window" "$work/windowed.png" 30 || fail "the window draws nothing"

# A click on File opens its menu; Escape closes it first, and the run goes on.
shot before-menu
plainRegion $FILE_POPUP || fail "the sky under the File menu is not plain"
click $FILE_MENU
waitFor "! plainRegion $FILE_POPUP" 20 || fail "a click on File shows no menu"
shot menu-file
xdotool key Escape
waitFor "plainRegion $FILE_POPUP" 20 || fail "Escape left the menu open"
alive "$app" && pass "Escape closes the open menu first" || fail "Escape ended the run"

# A menu command, stored at once.
click $PREFERENCES_MENU
waitFor "! plainRegion $PREFERENCES_POPUP" 20 || fail "a click on Preferences shows no menu"
shot menu-preferences
click $SHOW_DEBUG_INFO
waitFor 'holds ShowDebugInfo 1' 20 && pass "Show debug info is stored" || fail "ShowDebugInfo not stored"

# Tab opens the console; what is typed there runs, and does not fly the eye.
xdotool key Tab
waitFor consoleShown 20 || fail "Tab shows no console"
console "set Width 800"
waitFor 'holds Width 800' 20 && pass "the console's set is stored" || fail "set Width 800 not stored"
console "demorec $work/still.dem"
waitFor '[ -e "$work/still.dem" ]' 20 || fail "demorec wrote no file"
xdotool keydown Up
pictureOf "$window" "$work/still.png" && movesIn "$window" "$work/still.png" 20
xdotool keyup Up
console "demostop"
console "set Probe 7"
waitFor 'holds Probe 7' 20 || fail "the console stopped taking lines"
shot console
[ "$(stat -c %s "$work/still.dem")" -le 20 ] && pass "keys in the console leave the eye" ||
  fail "keys in the console moved the eye"

# File > Exit ends the run cleanly.
click $FILE_MENU
waitFor "! plainRegion $FILE_POPUP" 20 || fail "no File menu for Exit"
shot menu-exit
click $EXIT
if waitFor '! alive "$app"' 20; then
  wait "$app" && pass "File > Exit ends the run" || fail "the program failed: $(cat "$work/app.log")"
else
  fail "File > Exit did not end the run"
fi
holds Width 800 || fail "Width not kept at exit"

finish
