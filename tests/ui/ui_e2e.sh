#!/usr/bin/env bash
# End to end on the windowed program, driven with xdotool: the menu, a
# multisampled restart, the controls dialog, the console and demos.
# Usage: ui_e2e.sh BIN_DIR SCREENSHOT_DIR (needs DISPLAY; 1024 x 768 screen).
set -euo pipefail

bin=$(cd "$1" && pwd)
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_DATA_HOME=$work/data
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}
mkdir -p "$HOME" "$work/cwd"
settings=$XDG_CONFIG_HOME/Zorva/settings.reg
# Where the files the user names by a relative path go.
userdata=$XDG_DATA_HOME/Zorva
app=

cleanup() {
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app"; wait "$app" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
    exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no display"
[ -x "$bin/zorva-chess" ] || fail "no program in $bin"

# Polls a command for up to ten seconds.
wait_for() {
    for _ in $(seq 1 100); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# A stored number, in decimal.
setting() {
    local hex
    hex=$(grep -i "^\"$1\"=dword:" "$settings" | sed 's/.*dword://') || return 1
    echo $((16#$hex))
}
has_setting() { [ "$(setting "$1")" = "$2" ]; }

# The windowed window: 800 x 600.
windowed() { xdotool search --name '^Render$' getwindowgeometry %@ 2>/dev/null | grep -q 'Geometry: 800x600'; }
window_id() { xdotool search --name '^Render$' | tail -1; }

start() {
    # Started from a folder of its own: the data is found beside the program.
    (cd "$work/cwd" && exec "$bin/zorva-chess" >"$work/app.log" 2>&1) &
    app=$!
    wait_for xdotool search --name '^Render$' || fail "no window"
    sleep 1
    xdotool key alt+Return
    wait_for windowed || fail "Alt+Enter gave no window"
    sleep 1.5
}

# Clicks at a point of the window's client area.
click() {
    xdotool mousemove --window "$(window_id)" "$1" "$2"
    sleep 0.4
    xdotool click 1
    sleep 0.6
}
hover() {
    xdotool mousemove --window "$(window_id)" "$1" "$2"
    sleep 0.5
}
shot() { import -window root "$shots/$1.png"; }

# The client area's top left corner on the screen: x y.
client_origin() { xwininfo -id "$(window_id)" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
# Whether a region WxH+X+Y of the client area in screenshot $1 is one plain colour.
plain_region() {
    local origin x y
    origin=$(client_origin); x=${origin% *}; y=${origin#* }
    local geometry=$2 size=${2%%+*} offset=${2#*+}
    local ox=${offset%+*} oy=${offset#*+}
    [ "$(convert "$shots/$1.png" -crop "${size}+$((x + ox))+$((y + oy))" +repage \
        -format '%[fx:int(255*standard_deviation)]' info:)" -le 3 ]
}
# Under the File menu's title: its popup when it is open, the scene's black sky otherwise.
FILE_POPUP="120x60+4+26"

# One console line, typed and entered.
console() {
    xdotool type --delay 40 "$1"
    xdotool key Return
    sleep 0.6
}

# Menu bar and item positions for the interface's fonts.
FILE_MENU="23 10"; PREFERENCES_MENU="171 10"
TOGGLE_CONSOLE="59 59"; EXIT="23 82"
CONFIGURE_CONTROLS="198 36"; SHOW_DEBUG_INFO="185 139"
MULTISAMPLE="188 116"; MULTISAMPLE_SIDE="328 116"; MULTISAMPLE_4X="328 158"
CONSOLE_LIST="248 404"; HOME_ENTRY="220 261"; DIALOG_OK="564 107"
FULLSCREEN_MENU="84 10"; HELP_MENU="240 10"; ABOUT="250 36"; ABOUT_OK="395 349"

start

# Escape closes an open menu first, and the run goes on.
shot before-menu
plain_region before-menu $FILE_POPUP || fail "the sky under the File menu is not plain"
click $FILE_MENU
shot menu-file
plain_region menu-file $FILE_POPUP && fail "a click on File shows no menu"
xdotool key Escape
sleep 0.6
shot menu-file-escaped
plain_region menu-file-escaped $FILE_POPUP || fail "Escape left the menu open"
kill -0 "$app" 2>/dev/null || fail "Escape ended the run"

click $FULLSCREEN_MENU
shot menu-fullscreen
click $FULLSCREEN_MENU
click $HELP_MENU
click $ABOUT
shot about
click $ABOUT_OK

# Debug overlay from the menu; the menu shows its check mark.
click $PREFERENCES_MENU
click $SHOW_DEBUG_INFO
wait_for has_setting ShowDebugInfo 1 || fail "ShowDebugInfo not stored"
click $PREFERENCES_MENU
hover $MULTISAMPLE
shot menu
hover $MULTISAMPLE_SIDE

# 4x restarts the window with a multisampled visual.
before=$(window_id)
click $MULTISAMPLE_4X
wait_for has_setting FSAALevel 4 || fail "FSAALevel not stored"
wait_for test "$(window_id)" != "$before" || fail "no restart"
wait_for windowed || fail "no window after the restart"
# The first click on a menu title as soon as the window shows opens the
# menu, even before the window has drawn a frame.
wait_for xdotool search --onlyvisible --name '^Render$' || fail "the new window does not show"
xdotool mousemove --window "$(window_id)" $FILE_MENU click 1
sleep 1.5
shot first-click
plain_region first-click $FILE_POPUP && fail "the first click after the restart opened no menu"
xdotool key Escape
sleep 0.5
visual=$(xwininfo -id "$(window_id)" | awk '/Visual:/ {print $2}')
samples=$(glxinfo | awk -v v="$visual" '$1 == v {print $(NF-3)}')
[ -n "$samples" ] && [ "$samples" -ge 4 ] || fail "window visual $visual has ${samples:-no} samples"

# Console: Tab opens it; help, set, list.
xdotool key Tab
sleep 0.6
console "help"
console "set Width 800"
console "list"
shot console
wait_for has_setting Width 800 || fail "set Width 800 not stored"

# Keys typed into the console do not fly the eye.
console "demorec $work/still.dem"
xdotool keydown Up
sleep 1
xdotool keyup Up
console "demostop"
[ "$(stat -c %s "$work/still.dem")" -le 20 ] || fail "keys in the console moved the eye"

# A demo recorded while flying, then played back with its log; the names
# are relative, so both go to the user's data folder.
[ ! -e "$userdata" ] || fail "the user's data folder exists before it is used"
console "demorec flight.dem"
xdotool key Escape
sleep 0.5
xdotool keydown Up
sleep 1.5
xdotool keyup Up
xdotool key Tab
sleep 0.6
console "demostop"
[ -f "$userdata/flight.dem" ] || fail "flight.dem is not in $userdata: $(ls "$work/cwd" "$bin" | tr '\n' ' ')"
size=$(stat -c %s "$userdata/flight.dem")
[ "$size" -ge 40 ] && [ $((size % 20)) -eq 0 ] || fail "demo file of $size bytes"
console "demoplay flight.dem"
# The log is written line by line: it has lines while the demo plays.
wait_for grep -q '^[0-9]' "$userdata/demo.log" || fail "demo.log stays empty while the demo plays"
sleep $((size / 20 / 4 + 3))
console "demostop"
shot demo
log=$userdata/demo.log
head -1 "$log" | grep -q '^\[Beginning of demo\]'$'\r''$' || fail "demo.log does not begin with the marker"
grep -v '^\[Beginning of demo\]' "$log" | grep -qvE '^[0-9]+\.[0-9]{6}'$'\r''$' && fail "demo.log has other lines"
[ "$(grep -c '^\[Beginning of demo\]' "$log")" -ge 2 ] || fail "the demo did not loop"
for stray in "$bin/flight.dem" "$bin/demo.log" "$work/cwd/flight.dem" "$work/cwd/demo.log"; do
    [ ! -e "$stray" ] || fail "$stray was written"
done
xdotool key Escape
sleep 0.5

# Controls dialog: the console key becomes Home.
click $PREFERENCES_MENU
click $CONFIGURE_CONTROLS
shot controls
click $CONSOLE_LIST
shot controls-list
click $HOME_ENTRY
click $DIALOG_OK
click $FILE_MENU
click $EXIT
wait "$app" || fail "the program failed"
app=
has_setting ConsoleKey 36 || fail "ConsoleKey not stored at exit"

# The next start uses it: Home opens the console.
start
xdotool key Home
sleep 0.6
console "set Probe 7"
console "help"
shot console-home
wait_for has_setting Probe 7 || fail "Home did not open the console"

click $FILE_MENU
click $EXIT
wait "$app" || fail "the program failed"
app=
echo "ui end to end: passed"
