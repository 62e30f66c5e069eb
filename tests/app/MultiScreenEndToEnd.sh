#!/usr/bin/env bash
# End-to-end checks of the program on X servers as users have them: two
# screens (each mode drawing on the display's own screen, a host window on
# another screen than the display's, the real XScreenSaver daemon blanking
# both screens), a server without OpenGL, a GL driver that cannot be loaded,
# and data files missing or unreadable.
# Usage: MultiScreenEndToEnd.sh <zorva-chess> <host-window-helper>
set -uo pipefail

program="$(realpath "$1")"
helper="$(realpath "$2")"
source "$(dirname "$0")/../support/EndToEnd.sh"
source "$(dirname "$0")/../support/XScreenSaver.sh"
requireTools Xvfb xdotool xdpyinfo xwininfo import convert xscreensaver xscreensaver-command setpriv

# A copy of the program beside links to its data, which a case may take away
# (the program finds its data beside its own file, not beside the links').
data="$(dirname "$program")"
copyProgram() {
  mkdir -p "$1"
  cp "$program" "$1/"
  cp -rs "$data/Models" "$data/Textures" "$data/Chess" "$1/"
}
copyProgram "$work/bin"

# start display program args...: a run with its standard error in $work/stderr.
start() {
  rm -f "$work/stderr"
  DISPLAY="$1" "${@:2}" 2>"$work/stderr" &
  app=$!
  pids+=("$app")
}
# Whether a screen (display.screen) shows a picture; its grab in $work/screen.png.
screenDrawn() { import -display "$1" -window root "$work/screen.png" 2>/dev/null && ! plain "$work/screen.png"; }
screenOf() { case "$1" in *.*) echo "${1##*.}" ;; *) echo 0 ;; esac; }
renderWindow() { DISPLAY="$1" xdotool search --screen "$(screenOf "$1")" --onlyvisible --name '^Render$' 2>/dev/null | head -1; }
boxWindow() { DISPLAY="$1" xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1; }
said() { tr '\n' ' ' < "$work/stderr"; }

XSERVER_ARGS="-screen 1 1024x768x24" startPrivateXServer 361 420 24 1280x1024
two="$DISPLAY"

# The root window of the display's screen, as XScreenSaver's settings preview
# and a hand run use it.
start "$two.1" "$work/bin/zorva-chess" --root
if waitFor 'alive "$app" && screenDrawn "$two.1"' 30; then
  pass "--root on screen 1 draws there"
else
  fail "--root on screen 1: $(said)"
fi
screenDrawn "$two.0" && fail "--root on screen 1 drew on screen 0" || pass "--root on screen 1 leaves screen 0 alone"
kill -TERM "$app" 2>/dev/null
ended 10 && [ "$status" = 0 ] && pass "--root on screen 1 ends cleanly" || fail "--root on screen 1: status ${status:-none}"

# Fullscreen and windowed by hand on screen 1; the pointer waits there, so
# that the keys go to the program's windows.
DISPLAY="$two.1" xdotool mousemove --screen 1 5 5
start "$two.1" "$work/bin/zorva-chess" /s
if waitFor '[ -n "$(renderWindow "$two.1")" ] && screenDrawn "$two.1"' 30; then
  window=$(renderWindow "$two.1")
  case "$(DISPLAY="$two.1" xdotool getwindowgeometry "$window" | tr '\n' ' ')" in
    *"Position: 0,0"*"Geometry: 1024x768"*) pass "fullscreen on screen 1 covers screen 1 and draws" ;;
    *) fail "fullscreen on screen 1: $(DISPLAY="$two.1" xdotool getwindowgeometry "$window")" ;;
  esac
  screenDrawn "$two.0" && fail "fullscreen on screen 1 drew on screen 0" || pass "fullscreen on screen 1 leaves screen 0 black"
  DISPLAY="$two.1" xdotool key alt+Return
  if waitFor '[ -n "$(renderWindow "$two.1")" ] && [ "$(renderWindow "$two.1")" != "$window" ]' 20 &&
      waitFor 'screenDrawn "$two.1"' 20; then
    pass "Alt+Enter opens the window on screen 1"
    DISPLAY="$two.1" xdotool mousemove --screen 1 --window "$(renderWindow "$two.1")" 100 100 key Escape
    ended 15 && [ "$status" = 0 ] && pass "Escape closes the window on screen 1" || fail "Escape: status ${status:-none}: $(said)"
  else
    fail "Alt+Enter on screen 1: $(said)"
  fi
else
  fail "fullscreen on screen 1: no window drawn on screen 1: $(said)"
fi
alive "$app" && kill "$app"

# A host's window on another screen than the display's.
exec 7> >(DISPLAY="$two.1" exec "$helper" > "$work/window-id")
waitFor '[ -s "$work/window-id" ]' 10 || fail "the helper made no window on screen 1"
hostWindow=$(cat "$work/window-id")
start "$two.0" "$work/bin/zorva-chess" --window-id "$hostWindow"
windowDrawn() { import -display "$two.1" -window "$hostWindow" "$work/window.png" 2>/dev/null && ! plain "$work/window.png"; }
if waitFor 'alive "$app" && windowDrawn' 30; then
  pass "--window-id draws into a window on another screen than the display's"
else
  fail "--window-id on screen 1 from display $two.0: $(said)"
fi
kill -TERM "$app" 2>/dev/null
ended 10
exec 7>&-

# The real XScreenSaver daemon blanking both screens, each with the hack.
startXScreenSaver "$work/bin"
asSaver xscreensaver-command -activate >/dev/null 2>&1
# The hack XScreenSaver runs on a screen of this test's display.
hackOn() {
  pgrep -f -- "zorva-chess --root" | while read -r p; do
    alive "$p" && tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qxE "DISPLAY=$two$1" && echo "$p"
  done | head -1
}
for screen in 0 1; do
  suffix=$([ "$screen" = 1 ] && echo '\.1' || echo '(\.0)?')
  if waitFor '[ -n "$(hackOn "$suffix")" ] && screenDrawn "$two.$screen"' 60; then
    pass "XScreenSaver shows the scene on screen $screen"
  else
    fail "XScreenSaver on screen $screen: $(grep -i -A3 'zorva\|error' "$work/xscreensaver.log" | tail -8)"
  fi
done
hack=$(hackOn '\.1')
asSaver xscreensaver-command -deactivate >/dev/null 2>&1
[ -z "$hack" ] || waitFor '! alive "$hack"' 15 || fail "the hack on screen 1 still runs after deactivation"
grep -q "Could not\|Cannot draw" "$work/xscreensaver.log" && fail "a hack failed: $(grep "Could not\|Cannot draw" "$work/xscreensaver.log")"
asSaver xscreensaver-command -exit >/dev/null 2>&1

# closeBoxEndsRun display title text what: a box of that title says text (and
# standard error too), and Enter ends the run with status 1.
closeBoxEndsRun() {
  if waitFor "[ -n \"\$(boxWindow $1 $2)\" ]" 20; then
    grep -q "$3" "$work/stderr" || fail "$4: standard error says $(said)"
    DISPLAY="$1" xdotool mousemove --window "$(boxWindow "$1" "$2")" 20 20 key Return
    ended 10 && [ "$status" = 1 ] && pass "$4" || fail "$4: no end with status 1 (${status:-none})"
  else
    fail "$4: no $2 box: $(said)"
  fi
  alive "$app" && kill "$app"
}
# failsWithStatus1 text what: the run ends with status 1, saying text on standard error.
failsWithStatus1() {
  if ended 30 && [ "$status" = 1 ] && grep -q "$1" "$work/stderr"; then
    pass "$2"
  else
    fail "$2: status ${status:-none}: $(said)"
  fi
  grep -q "X Error" "$work/stderr" && fail "$2: an X error: $(said)"
  alive "$app" && kill "$app"
}

# The GL driver missing: a box and standard error say so, not a raw X error.
start "$two.0" env LIBGL_DRIVERS_PATH=/nonexistent "$work/bin/zorva-chess" /s
closeBoxEndsRun "$two.0" Error "Could not start the graphics: the OpenGL driver made no context" \
  "without its GL driver a hand run says why in a box"
grep -q "X Error" "$work/stderr" && fail "without its GL driver: an X error: $(said)"
start "$two.0" env LIBGL_DRIVERS_PATH=/nonexistent "$work/bin/zorva-chess" --root
failsWithStatus1 "Could not start the graphics: the OpenGL driver made no context" "without its GL driver the hack says why"

# Data files missing or unreadable, in copies of the data: each is named with
# the data folder, and the run ends with status 1.
while read -r file how what; do
  copy="$work/copy-$(echo "$file-$how" | tr '/.' '--')/bin"
  copyProgram "$copy"
  rm "$copy/$file"
  case "$how" in
    garbage) echo "not the file" > "$copy/$file" ;;
    folder) mkdir "$copy/$file" ;;
  esac
  start "$two.0" "$copy/zorva-chess" --root
  failsWithStatus1 "Could not read the $what \"$file\" in the data folder \"$copy\"" "$file $how is reported"
done <<CASES
Textures/ChessBoard4.dds missing texture
Textures/ChessBoard4.dds garbage texture
Textures/font2.dds missing texture
Textures/Turb32.dds missing texture
Textures/Turb32.dds folder texture
Chess/Pieces.vsh missing program
Chess/Pieces.fsh missing program
Chess/Pieces.fsh folder program
Chess/Depth.vsh missing program
Chess/Depth.fsh missing program
Chess/ProjectedShadow.vsh missing program
Chess/ProjectedShadow.fsh missing program
Chess/ChessBoard.vsh missing program
Chess/ChessBoard.fsh missing program
Models/Chess/Queen.zmdl missing piece model
Models/Chess/King.zmdl garbage piece model
CASES

# Without the whole data folder, every folder searched is named.
mkdir -p "$work/bare/bin"
cp "$program" "$work/bare/bin/"
start "$two.0" "$work/bare/bin/zorva-chess" --root
failsWithStatus1 "no data folder was found (searched \"$work/bare/bin\" and \"$work/bare/bin/../share/zorva-chess\")" \
  "without the data folder the folders searched are named"

# A missing texture by hand: the box names it.
copy="$work/copy-box/bin"
copyProgram "$copy"
rm "$copy/Textures/ChessBoard4.dds"
start "$two.0" "$copy/zorva-chess" /s
closeBoxEndsRun "$two.0" Error "Textures/ChessBoard4.dds\" in the data folder \"$copy\"" \
  "a missing texture is named in a box by hand"

# A server without GLX: every mode says so and ends with status 1.
XSERVER_ARGS="-extension GLX" startPrivateXServer 361 420
plain="$DISPLAY"
start "$plain" "$work/bin/zorva-chess" /s
closeBoxEndsRun "$plain" Error "the X server has no OpenGL (GLX) support" "without GLX a hand run says why in a box"
start "$plain" "$work/bin/zorva-chess" --root
failsWithStatus1 "the X server has no OpenGL (GLX) support" "without GLX the hack says why"

finish
