#!/usr/bin/env bash
# End-to-end checks of zorva-chess.scr under Wine on a private X server, in a
# private copy of the Wine prefix: "/s" draws the scene, F9 saves a PNG on
# the Wine desktop, a key ends the run with status 0; "/c" shows the
# information box; a menu choice in the window changes the registry value;
# "/p <window>" draws into a window of the test's own and ends with it.
# Usage: EndToEnd.sh <bin dir with zorva-chess.scr and its data> <preview-host.exe>
set -uo pipefail

bin="$(realpath "$1")"
previewHost="$(realpath "$2")"
env="${ZORVA_WIN64_CACHE:-$HOME/.cache/zorva-win64}/env.sh"
[ -f "$env" ] || { echo "FAIL: $env is missing (scripts/setup-windows.sh)"; exit 1; }
source "$env"
cachedPrefix="$WINEPREFIX"
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdotool xdpyinfo xwininfo convert import identify "$ZORVA_WINE" wineserver

# A prefix of the test's own, so that its registry and desktop are its own.
export WINEPREFIX="$work/prefix"
cp -a "$cachedPrefix" "$WINEPREFIX" || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
user="$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)"
desktop="$WINEPREFIX/drive_c/users/$user/Desktop"
rm -rf "$desktop" && mkdir -p "$desktop"
startPrivateXServer 150 220
trap 'wineserver -k 2>/dev/null; cleanup' EXIT

start() {
  (cd "$bin" && exec "$ZORVA_WINE" ./zorva-chess.scr "$@") 2>"$work/stderr" &
  app=$!
  pids+=("$app")
}
running() { alive "$app"; }
ended() {
  waitFor '! running' "$1" || return 1
  wait "$app"
  status=$?
  app=""
  return 0
}
stop() { [ -n "${app:-}" ] && { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; app=""; }; }
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shot() { import -window root "$work/$1.png" 2>/dev/null; }
# The share of gold pixels (the light pieces) in a region WxH+X+Y of a picture.
gold() { convert "$1" -crop "$2" +repage -resize 25% -fx '(r>0.75 && g>0.5 && b<0.35)' -format '%[fx:int(10000*mean)]' info: 2>/dev/null || echo 0; }
# True once the region shows the scene with its pieces.
sceneShown() { shot scene && ! plain "$work/scene.png" && [ "$(gold "$work/scene.png" "$1")" -ge 20 ]; }
registry() { "$ZORVA_WINE" reg query 'HKCU\Software\Zorva' /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n {print $3}'; }

# "/s": the scene fullscreen, a screenshot on F9, any other key ends it.
start /s
if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
  pass "/s draws the chess scene with its pieces"
  cp "$work/scene.png" "$work/fullscreen.png"
  xdotool key F9
  if waitFor "[ -s '$desktop/ScreenShot00.png' ]" 20 && sleep 1 &&
     [ "$(identify -format '%wx%h' "$desktop/ScreenShot00.png" 2>/dev/null)" = 1024x768 ] &&
     ! plain "$desktop/ScreenShot00.png"; then
    pass "F9 saves ScreenShot00.png on the desktop"
  else
    fail "F9: no screenshot in $desktop"
  fi
  running || fail "F9 ended the run"
  xdotool key a
  if ended 30 && [ "$status" = 0 ]; then pass "a key ends the run with status 0"; else fail "a key: no end with status 0 (${status:-running})"; fi
else
  fail "/s: no scene: $(cat "$work/stderr")"
fi
stop

# "/c": the information box, closed with Enter, then the end.
start /C
if waitFor '[ -n "$(window Info)" ]' 30; then
  grep -q "A screen saver by Zorva." "$work/stderr" || fail "/c: the text is $(cat "$work/stderr")"
  xdotool mousemove --window "$(window Info)" 20 20
  xdotool key Return
  if ended 20 && [ "$status" = 0 ]; then pass "/c shows the information box and ends"; else fail "/c: no end"; fi
else
  fail "/c: no Info box: $(cat "$work/stderr")"
fi
stop

# In the window (Alt+Enter) the menu's "Preferences" / "VSync" stores VSync = 1.
start /s
if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
  old="$(window Render)"
  xdotool key alt+Return
  if waitFor '[ -n "$(window Render)" ] && [ "$(window Render)" != "$old" ]' 30 && sleep 3; then
    w="$(window Render)"
    # The window's X window starts with the menu bar: "Preferences" is its third
    # title, "VSync" the third item of its popup.
    xdotool mousemove --window "$w" 144 10 click 1
    sleep 2
    xdotool mousemove --window "$w" 141 73 click 1
    if waitFor '[ "$(registry VSync)" = 0x1 ]' 20; then
      pass "the menu's VSync item stores VSync = 1 in the registry"
    else
      shot menu
      fail "menu: VSync is '$(registry VSync)' (picture: menu.png)"
    fi
  else
    fail "Alt+Enter: no window"
  fi
  xdotool key Escape
  ended 30 || fail "Escape did not end the windowed run"
else
  fail "window run: no scene: $(cat "$work/stderr")"
fi
stop

# "/p <window>": the scene inside a window of the test's own, ended with it.
mkfifo "$work/lines"
(cd "$bin" && exec "$ZORVA_WINE" "$previewHost" "$bin/zorva-chess.scr") <"$work/lines" >"$work/preview.out" 2>&1 &
host=$!
pids+=("$host")
exec 3>"$work/lines"
# Wine draws the GL surface of a child window of another process off the
# screen and does not copy it into the host's window: the surface itself is
# read, an X window of the host's client size.
surface() {
  xwininfo -root -tree 2>/dev/null | awk -v size="$1+0+0" '$2 == "(has" && $5 == "()" && $6 == size {print $1; exit}'
}
previewShown() {
  local id
  id="$(surface "$1")"
  [ -n "$id" ] && import -window "$id" "$work/preview.png" 2>/dev/null && ! plain "$work/preview.png" &&
    [ "$(gold "$work/preview.png" "$1+0+0")" -ge 20 ]
}
if waitFor '[ -n "$(window PreviewHost)" ]' 30; then
  eval "$(xdotool getwindowgeometry --shell "$(window PreviewHost)")"
  if waitFor "previewShown ${WIDTH}x${HEIGHT}" 60; then
    pass "/p <window> draws the scene into a child of the given window, of its client size"
  else
    fail "/p <window>: no scene of ${WIDTH}x${HEIGHT}"
  fi
else
  fail "/p <window>: no host window: $(cat "$work/preview.out")"
fi
echo close >&3
exec 3>&-
if waitFor "! alive $host" 90 && wait "$host" && grep -q '^ended 0' "$work/preview.out"; then
  pass "/p <window> ends when the window goes away"
else
  fail "/p <window>: $(cat "$work/preview.out")"
fi

finish
