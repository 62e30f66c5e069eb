#!/usr/bin/env bash
# End-to-end checks of the screensaver program on a private X server, driven
# with xdotool: switches, fullscreen drawing, frame-rate overlay, screenshots,
# Alt+Enter both ways, Escape, settings kept, and the screensaver's ending on
# a key or on mouse motion.
# Usage: EndToEnd.sh <path to zorva-chess>
set -uo pipefail

program="$(realpath "$1")"
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdotool xdpyinfo xwininfo identify convert import
desktop="$HOME/Desktop"
mkdir -p "$desktop"
startPrivateXServer 150 220

# Each run writes a new file: a process an earlier run left behind may still
# write into the old one.
start() {
  rm -f "$work/stderr"
  "$program" "$@" 2>"$work/stderr" &
  app=$!
  pids+=("$app")
}
geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | tr '\n' ' '; }
size() { identify -format '%wx%h' "$1" 2>/dev/null; }
# Whether the window $window is at position $1 with size $2.
placed() {
  case "$(geometry "$window")" in *"Position: $1"*"Geometry: $2"*) return 0 ;; esac
  return 1
}
# Alt+Enter; true when a new window comes at position $1 with size $2.
switchMode() {
  local old="$window" position=$1 size=$2
  xdotool key alt+Return
  waitFor 'otherRenderWindow "$old" && placed "$position" "$size"' 30
}
screenshot() {
  xdotool key F9
  waitFor "whole '$desktop/$1'" 20
}
# F9 as a probe: once its picture is written, every input sent before it has been handled.
handled() {
  local count
  count=$(ls "$desktop" | wc -l)
  xdotool key F9
  waitFor '[ "$(ls "$desktop" | wc -l)" -gt "$count" ]' 20
}

# "/p": ends at once, shows and writes nothing.
start /p
if ended 5 && [ "$status" = 0 ] && [ ! -e "$settings" ]; then pass "/p ends at once"; else fail "/p"; fi

# The box is found by its title; without a window manager the focus follows the pointer.
messageBox() { xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\": " 'index($0, title) {print $1; exit}'; }
# Pixels of a colour (within a few percent) in an image.
pixelsOf() { convert "$1" -fuzz 3% -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null; }
# boxEndsRun title text icon-colour close status what: a box of that title,
# its text on standard error, its icon (a disc of that colour), no scene;
# closed with Enter ("key") or a click on OK ("click"), the run ends with that status.
boxEndsRun() {
  if waitFor "[ -n \"\$(messageBox $1)\" ]" 10; then
    local box
    box=$(messageBox "$1")
    grep -q "$2" "$work/stderr" || fail "$6: the text is $(cat "$work/stderr")"
    [ -z "$(renderWindow)" ] || fail "$6: the scene opened"
    local icon colour=$3
    waitFor 'pictureOf "$box" "$work/box.png" && icon=$(pixelsOf "$work/box.png" "$colour") && [ "${icon:-0}" -gt 500 ]' 10
    [ "${icon:-0}" -gt 500 ] && pass "$6: the box shows its icon" || fail "$6: $icon icon pixels of $3 in the box"
    local screenWidth
    screenWidth=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]; exit}')
    [ "$(size "$work/box.png" | cut -dx -f1)" -le "$screenWidth" ] && pass "$6: the box fits on the screen" ||
      fail "$6: a box $(size "$work/box.png") on a screen $screenWidth wide"
    if [ "$4" = click ]; then
      # OK is at the lower right, 12 pixels in from the edges.
      local width height
      read -r width height < <(xwininfo -id "$box" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
      xdotool mousemove --window "$box" $((width - 40)) $((height - 20)) click 1
    else
      xdotool mousemove --window "$box" 20 20
      xdotool key Return
    fi
    if ended 5 && [ "$status" = "$5" ]; then pass "$6"; else fail "$6: no end with status $5"; fi
  else
    fail "$6: no $1 box: $(cat "$work/stderr")"
  fi
  [ -n "$app" ] && { kill "$app"; app=""; }
}

# "/c": the information box with its icon, closed with Enter, then the end.
start /c
boxEndsRun Info "A screen saver by Zorva." "rgb(30,110,200)" key 0 "/c shows the information box and ends"

# A piece model that cannot be read, in a copy deep in folders: the "Error"
# box names it, its long line wrapped to fit the screen; a click on OK, then
# the end with status 1.
copy="$work/$(printf 'a-folder-with-a-long-name-%.0s' 1 2 3 4 5 6 7 8)/bin"
mkdir -p "$copy"
cp -r "$program" "$(dirname "$program")"/{Models,Textures,Chess} "$copy/"
rm "$copy/Models/Chess/Knight.zmdl"
rm -f "$work/stderr"
"$copy/zorva-chess" /s 2>"$work/stderr" &
app=$!
pids+=("$app")
boxEndsRun Error "Models/Chess/Knight.zmdl" "rgb(210,40,40)" click 1 "a missing model is named and ends the run"

# A normal run: fullscreen, drawing, frame rate, screenshots, Alt+Enter both ways, Escape.
start /s
if ! waitFor 'otherRenderWindow none' 30; then
  fail "no window: $(cat "$work/stderr")"
  exit 1
fi
if waitFor 'placed 0,0 1024x768' 30; then pass "starts fullscreen"; else fail "not fullscreen: $(geometry "$window")"; fi
if drawsInto root "$work/root.png" 30; then
  pass "draws a picture"
else
  fail "the screen is plain"
fi

if screenshot ScreenShot00.png && [ "$(size "$desktop/ScreenShot00.png")" = 1024x768 ]; then
  pass "F9 writes ScreenShot00.png at the window's size"
else
  fail "ScreenShot00.png: $(ls "$desktop") $(size "$desktop/ScreenShot00.png")"
fi
# The saved picture's top is the screen's top: compare the bands with the screen.
import -window root "$work/root.png"
shotTop=$(brightness "$desktop/ScreenShot00.png" 1024x150+0+0)
shotBottom=$(brightness "$desktop/ScreenShot00.png" 1024x150+0+618)
rootTop=$(brightness "$work/root.png" 1024x150+0+0)
rootBottom=$(brightness "$work/root.png" 1024x150+0+618)
same=$(( ${shotTop:-0} - ${rootTop:-0} )); same=${same#-}
flipped=$(( ${shotTop:-0} - ${rootBottom:-0} )); flipped=${flipped#-}
if [ -n "$shotTop" ] && [ "$same" -lt "$flipped" ]; then
  pass "the first row saved is the top row (top $shotTop/$rootTop, bottom $shotBottom/$rootBottom)"
else
  fail "screenshot upside down? top $shotTop/$rootTop, bottom $shotBottom/$rootBottom"
fi
if screenshot ScreenShot01.png; then pass "the next screenshot is ScreenShot01.png"; else fail "no ScreenShot01.png"; fi

xdotool key space
before=$(brightness "$desktop/ScreenShot01.png" 90x45+10+10)
waitFor 'import -window root "$work/corner.png" && [ "$(brightness "$work/corner.png" 90x45+10+10)" -gt $(( ${before:-0} + 8 )) ]' 20
screenshot ScreenShot02.png
after=$(brightness "$desktop/ScreenShot02.png" 90x45+10+10)
if [ -n "$after" ] && [ "$after" -gt $(( ${before:-0} + 8 )) ]; then
  pass "space shows the frame rate (corner $before -> $after)"
else
  fail "no frame-rate text (corner $before -> $after)"
fi
running && pass "space and F9 keep the screensaver running" || fail "space or F9 ended the run"

if switchMode 112,84 800x600; then pass "Alt+Enter gives the centred window"; else fail "windowed: $(geometry "$window")"; fi
xdotool mousemove --window "$window" 400 300
xdotool windowfocus --sync "$window" 2>/dev/null
screenshot ScreenShot03.png
pictureOf "$window" "$work/windowed.png" && movesIn "$window" "$work/windowed.png" 20
screenshot ScreenShot04.png
# The windowed picture is the client area below the menu bar.
case "$(size "$desktop/ScreenShot03.png")" in
  800x5[6-9]?) ;;
  *) fail "windowed screenshot size $(size "$desktop/ScreenShot03.png")" ;;
esac
if ! cmp -s "$desktop/ScreenShot03.png" "$desktop/ScreenShot04.png"; then
  pass "the scene goes on moving in the window"
else
  fail "the windowed scene stands still"
fi
running || fail "a windowed key ended the run"
if switchMode 0,0 1024x768; then pass "Alt+Enter returns to fullscreen"; else fail "fullscreen again: $(geometry "$window")"; fi
[ "$(stored WindowedLeft)" = "$(hex 112)" ] && [ "$(stored WindowedBottom)" = "$(hex 684)" ] &&
  pass "closing the window stored its rectangle" || fail "windowed rectangle: $(cat "$settings")"

xdotool key Escape
if ended 15 && [ "$status" = 0 ]; then pass "Escape closes"; else fail "Escape did not end the run cleanly (status ${status:-none}): $(tail -30 "$work/stderr")"; fi
[ "$(stored MouseSpeed)" = "$(hex 5)" ] && pass "closing wrote MouseSpeed" || fail "no MouseSpeed: $(cat "$settings")"
[ "$(stored ShowFpsKey)" = "$(hex 32)" ] && [ "$(stored ConsoleKey)" = "$(hex 9)" ] &&
  pass "the key bindings were written" || fail "bindings: $(cat "$settings")"
[ "$(stored WindowedLeft)" = "$(hex 112)" ] || fail "the fullscreen close changed the windowed rectangle"

# The screensaver ends on a key press, and on mouse motion once it adds up.
start
if waitFor 'otherRenderWindow none' 30 && drawsInto "$window" "$work/key.png" 30; then
  xdotool key a
  if ended 15 && [ "$status" = 0 ]; then pass "a key ends the fullscreen run"; else fail "a key did not end the run"; fi
else
  fail "no window for the key run: $(cat "$work/stderr")"
fi
start
if waitFor 'otherRenderWindow none' 30 && drawsInto "$window" "$work/mouse.png" 30; then
  xdotool mousemove_relative -- 8 0
  handled && running && pass "a small motion keeps the run" || fail "8 pixels of motion ended the run"
  xdotool mousemove_relative -- 40 0
  if ended 15 && [ "$status" = 0 ]; then pass "mouse motion ends the fullscreen run"; else fail "mouse motion did not end the run"; fi
else
  fail "no window for the mouse run: $(cat "$work/stderr")"
fi

# A display without 32-bit modes: the fullscreen switch fails, the window
# opens windowed and centred with the mouse captured, so the first Escape
# only releases the mouse and the second closes.
startPrivateXServer 150 220 16
start
if waitFor '[ -n "$(messageBox Error)" ]' 20; then
  grep -q "Could not set display mode" "$work/stderr" && pass "a failed switch says so" || fail "message: $(cat "$work/stderr")"
  xdotool mousemove --window "$(messageBox Error)" 20 20
  xdotool key Return
  if waitFor 'otherRenderWindow none' 30; then
    if waitFor 'placed 112,84 800x600' 30; then pass "the failed switch gives the centred window"; else fail "after the failed switch: $(geometry "$window")"; fi
    xdotool key Escape
    handled && running && pass "the first Escape keeps the window" || fail "the first Escape closed the window"
    xdotool key Escape
    if ended 15 && [ "$status" = 0 ]; then pass "the second Escape closes"; else fail "the second Escape did not close"; fi
  else
    fail "no window after the failed switch: $(cat "$work/stderr")"
  fi
else
  fail "no message for the failed switch: $(cat "$work/stderr")"
fi

finish
