#!/usr/bin/env bash
# How zorva-chess.scr starts and ends under Wine, in a private copy of the
# Wine prefix on a private X server: a window that cannot be made and missing
# extensions end with status 1 and say why; a close destroys the window
# without minimising it; the session's end saves what a close saves; in
# fullscreen Alt, F10 and clicks end the run; in the window F10, Alt+letter
# and Alt+F4 do what they do on Windows; each setting is read from the
# user's key, else the machine's.
# Usage: SessionEndToEnd.sh <bin dir with zorva-chess.scr and its data> <session-probe.exe>
set -uo pipefail

bin="$(realpath "$1")"
probeProgram="$(realpath "$2")"
source "$(dirname "$0")/../support/Wine.sh"
requireTools Xvfb xdotool xdpyinfo import convert "$ZORVA_WINE" wineserver

start() {
  (cd "$bin" && exec "$ZORVA_WINE" ./zorva-chess.scr "$@") 2>"$work/stderr" &
  app=$!
  pids+=("$app")
}
said() { tr -d '\r' <"$work/stderr"; }
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
probe() { "$ZORVA_WINE" "$probeProgram" "$@" 2>/dev/null | tr -d '\r'; }
# The value name under key (HKCU or HKLM) as reg prints it (0x...), empty when absent.
registry() {
  local key='HKCU\Software\Zorva'
  [ "$1" = HKLM ] && key='HKLM\SOFTWARE\Zorva'
  "$ZORVA_WINE" reg query "$key" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {print $3}'
}
setRegistry() {
  local key='HKCU\Software\Zorva'
  [ "$1" = HKLM ] && key='HKLM\SOFTWARE\Zorva'
  "$ZORVA_WINE" reg add "$key" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null 2>&1
}
clearRegistry() {
  "$ZORVA_WINE" reg delete 'HKCU\Software\Zorva' /f >/dev/null 2>&1
  "$ZORVA_WINE" reg delete 'HKLM\SOFTWARE\Zorva' /f >/dev/null 2>&1
}
drawn() { import -window root "$work/screen.png" 2>/dev/null && ! plain "$work/screen.png"; }
# "/s" up and drawing; the Render window's id in shown.
started() {
  start /s
  waitFor '[ -n "$(window Render)" ] && drawn' 60 || return 1
  shown="$(window Render)"
}
# Alt+Enter from fullscreen: true once the new window is up and drawing.
windowed() {
  xdotool key alt+Return
  waitFor '[ -n "$(window Render)" ] && [ "$(window Render)" != "$shown" ] && drawn' 30 || return 1
  shown="$(window Render)"
}

# No display for Wine: the window cannot be made. The run says so with the
# system's reason and ends with status 1, not with a fault.
(cd "$bin" && DISPLAY= exec "$ZORVA_WINE" ./zorva-chess.scr /s) 2>"$work/stderr" &
app=$!
pids+=("$app")
if ended 60; then
  if [ "$status" = 1 ] && said | grep -Eq '^Error: Could not start the graphics: .+' && ! said | grep -qi 'page fault'; then
    pass "a window that cannot be made is reported with its reason and ends with status 1"
  else
    fail "no window: status $status, said: $(said)"
  fi
else
  fail "no window: the run did not end"
fi
stop
# The next runs use the X server; Wine's server starts again for them.
wineserver -w
startPrivateXServer 150 220

# Missing extensions: the box, then status 1.
MESA_EXTENSION_OVERRIDE=-GL_EXT_texture3D start /s
if waitFor '[ -n "$(window "Missing extensions")" ]' 60; then
  xdotool mousemove --window "$(window "Missing extensions")" 20 20
  xdotool key Return
  if ended 30 && [ "$status" = 1 ]; then pass "missing extensions end the run with status 1"
  else fail "missing extensions: status ${status:-running}"; fi
else
  fail "missing extensions: no box: $(said)"
fi
stop

# A close destroys the window as it is: it is never minimised on the way.
(cd "$bin" && WINEDEBUG=+win exec "$ZORVA_WINE" ./zorva-chess.scr /s) 2>"$work/trace" &
app=$!
pids+=("$app")
if waitFor '[ -n "$(window Render)" ]' 60; then
  xdotool key a
  if ended 30 && [ "$status" = 0 ]; then
    # SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE
    if grep -Eq 'show_window hwnd=[^,]*, cmd=(2|6|7|11),' "$work/trace"; then
      fail "a window is minimised before it is destroyed"
    else
      pass "a key closes the window without minimising it"
    fi
  else
    fail "close: no end with status 0 (${status:-running})"
  fi
else
  fail "close: no window"
fi
stop

# Fullscreen: Alt alone, F10, Alt+Tab and clicks without motion end the run;
# Alt with the screenshot key does not.
for input in "key alt" "key F10" "key alt+Tab" "click 1" "click 3"; do
  if started; then
    # shellcheck disable=SC2086
    xdotool $input
    if ended 30 && [ "$status" = 0 ]; then pass "fullscreen: '$input' ends the run"
    else fail "fullscreen: '$input' leaves it running"; fi
  else
    fail "fullscreen '$input': no window: $(said)"
  fi
  stop
done
if started; then
  xdotool key alt+F9
  if ! waitFor '! running' 5; then pass "fullscreen: Alt with the screenshot key keeps it running"
  else fail "fullscreen: Alt+F9 ended the run"; fi
fi
stop

# Per value: the machine's settings where the user has none of their own.
clearRegistry
for value in VSync:1 InvertMouse:1 WindowedLeft:100 WindowedTop:80 WindowedRight:740 WindowedBottom:560; do
  setRegistry HKLM "${value%%:*}" "${value#*:}"
done
setRegistry HKCU MouseSpeed 7
setRegistry HKCU Anisotropic 0
if started && windowed; then
  pass "Alt+Enter: the window"
  # F10 enters the menu bar, Escape leaves it.
  xdotool key F10
  if waitFor '[ "$(probe menu)" = menu ]' 10; then pass "window: F10 enters the menu bar"
  else fail "window: F10 does not enter the menu bar"; fi
  xdotool key Escape
  waitFor '[ "$(probe menu)" = none ]' 10 || fail "window: Escape does not leave the menu bar"
  running || fail "window: F10 and Escape ended the run"
  # Alt+P opens Preferences at its first item: "Invert mouse" is the next,
  # "VSync" the one after the separator. Each stores the other state.
  xdotool key alt+p
  if waitFor '[ "$(probe popup)" = popup ]' 10; then pass "window: Alt+P opens the Preferences menu"
  else fail "window: Alt+P opens no menu"; fi
  xdotool key Down Return
  waitFor '[ -n "$(registry HKCU InvertMouse)" ]' 10
  xdotool key alt+p
  waitFor '[ "$(probe popup)" = popup ]' 10
  xdotool key Down Down Return
  waitFor '[ -n "$(registry HKCU VSync)" ]' 10
  if [ "$(registry HKCU InvertMouse)" = 0x0 ] && [ "$(registry HKCU VSync)" = 0x0 ]; then
    pass "the machine's InvertMouse and VSync are read where the user has none"
  else
    fail "machine values: InvertMouse '$(registry HKCU InvertMouse)' VSync '$(registry HKCU VSync)' after the flip"
  fi
  xdotool key alt+F4
  if ended 30 && [ "$status" = 0 ]; then pass "window: Alt+F4 ends the run with status 0"
  else fail "window: Alt+F4 leaves it running"; fi
  rect="$(registry HKCU WindowedLeft) $(registry HKCU WindowedTop) $(registry HKCU WindowedRight) $(registry HKCU WindowedBottom)"
  if [ "$rect" = "0x64 0x50 0x2e4 0x230" ]; then pass "the window opens at the machine's rectangle"
  else fail "window rectangle: $rect"; fi
  if [ "$(registry HKCU MouseSpeed)" = 0x7 ] && [ "$(registry HKLM VSync)" = 0x1 ] &&
     [ "$(registry HKLM InvertMouse)" = 0x1 ]; then
    pass "the user's values stay the user's, the machine's are never written"
  else
    fail "MouseSpeed '$(registry HKCU MouseSpeed)', machine VSync '$(registry HKLM VSync)'"
  fi
else
  fail "machine values: no window: $(said)"
fi
stop

# The session's end (log-off): the window's rectangle and the key bindings
# are saved before the system ends the process.
clearRegistry
setRegistry HKLM ScreenshotKey 119
if started && windowed; then
  answer="$(probe endsession)"
  ended 30
  if [[ "$answer" == "query 1"*ended ]] && [ -n "$(registry HKCU WindowedLeft)" ] &&
     [ "$(registry HKCU ScreenshotKey)" = 0x77 ]; then
    pass "the session's end saves the window's rectangle and the key bindings"
  else
    fail "session end: '$answer', WindowedLeft '$(registry HKCU WindowedLeft)', ScreenshotKey '$(registry HKCU ScreenshotKey)'"
  fi
else
  fail "session end: no window: $(said)"
fi
stop

finish
