#!/usr/bin/env bash
# End-to-end checks of zorva-chess.scr under Wine on a private X server, in a
# private copy of the Wine prefix, run as a user has it: unpacked from the
# zip. The zip holds one folder with the screensaver, its data and a CRLF
# README.txt; "/s" draws the scene, F9 saves a PNG on the Wine desktop, a key
# ends the run with status 0; "/c" shows the information box; a menu choice
# in the window changes the registry value; "/p <window>" draws into a
# window of the test's own and ends with it. Folder names outside the code
# page: unpacked into Cyrillic, Chinese and Latin-1 folders "/s" draws, and
# with a Cyrillic AppData folder demorec writes there, with a Cyrillic
# Desktop folder F9 saves there; without a Desktop folder F9 saves into
# Pictures, else the profile folder, and says so.
# Usage: EndToEnd.sh <zorva-chess-windows.zip> <preview-host.exe>
set -uo pipefail

zip="$(realpath "$1")"
previewHost="$(realpath "$2")"
source "$(dirname "$0")/../support/Wine.sh"
requireTools Xvfb xdotool xdpyinfo xwininfo convert import identify unzip "$ZORVA_WINE" wineserver
# Wine takes the folder names the test gives as UTF-8 (its code page stays 1252).
export LC_ALL=C.UTF-8

user="$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)"
profile="$WINEPREFIX/drive_c/users/$user"
for folder in Desktop Pictures; do rm -rf "${profile:?}/$folder" && mkdir -p "$profile/$folder"; done
desktop="$profile/Desktop"
startPrivateXServer 150 220

# The zip: one folder, zorva-chess, with the screensaver, its data and the README.
mkdir "$work/unpacked"
if unzip -q "$zip" -d "$work/unpacked" && [ "$(ls -A "$work/unpacked")" = zorva-chess ]; then
  pass "the zip unpacks into one folder, zorva-chess"
else
  fail "the zip does not unpack into zorva-chess/ alone: $(ls -A "$work/unpacked" | tr '\n' ' ')"
fi
readme="$work/unpacked/zorva-chess/README.txt"
for file in zorva-chess.scr Models/Chess/Pawn.zmdl Textures/font2.dds Chess README.txt; do
  [ -e "$work/unpacked/zorva-chess/$file" ] || fail "the zip has no zorva-chess/$file"
done
if [ -s "$readme" ] && [ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] &&
   grep -q 'Install' "$readme" && grep -qF '%APPDATA%\Zorva' "$readme" && grep -q 'Uninstall' "$readme"; then
  pass "README.txt has CRLF lines and tells how to install, where files go and how to uninstall"
else
  fail "README.txt: missing, not CRLF, or without the install, %APPDATA%\\Zorva or uninstall text"
fi
# Run from where a user would put it: the unpacked folder on drive C.
bin="$WINEPREFIX/drive_c/zorva-chess"
cp -a "$work/unpacked/zorva-chess" "$bin"

# startIn folder args...: the screensaver of that folder.
startIn() {
  local folder="$1"
  shift
  (cd "$folder" && exec "$ZORVA_WINE" ./zorva-chess.scr "$@") 2>"$work/stderr" &
  app=$!
  pids+=("$app")
}
start() { startIn "$bin" "$@"; }
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
untitled() { xdotool search --onlyvisible --name '^$' 2>/dev/null | wc -l; }
shot() { import -window root "$work/$1.png" 2>/dev/null; }
# The share of gold pixels (the light pieces) in a region WxH+X+Y of a picture.
gold() { convert "$1" -crop "$2" +repage -resize 25% -fx '(r>0.75 && g>0.5 && b<0.35)' -format '%[fx:int(10000*mean)]' info: 2>/dev/null || echo 0; }
# True once the region shows the scene with its pieces.
sceneShown() { shot scene && ! plain "$work/scene.png" && [ "$(gold "$work/scene.png" "$1")" -ge 20 ]; }
# True once the window's picture shows its white menu bar above the scene.
windowShown() {
  pictureOf "$1" "$work/window.png" && [ "$(brightness "$work/window.png" 200x18+0+0)" -ge 200 ] &&
    [ "$(gold "$work/window.png" 1024x768+0+20)" -ge 20 ]
}
# True once the screenshot file is there whole, of the screen's size, and shows a picture.
screenshotSaved() { [ -s "$1" ] && whole "$1" && [ "$(identify -format '%wx%h' "$1" 2>/dev/null)" = 1024x768 ] && ! plain "$1"; }
# Starts "/s" and, once it shows the scene, switches to the window with
# Alt+Enter: 0 once the window shows its menu bar above the scene (its id in
# $w), 1 when no scene showed, 2 when no window did.
windowedRun() {
  start /s
  waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60 || return 1
  local old
  old="$(window Render)"
  xdotool key alt+Return
  waitFor '[ -n "$(window Render)" ] && [ "$(window Render)" != "$old" ]' 30 &&
    waitFor 'w="$(window Render)" && windowShown "$w"' 30 || return 2
}
registry() { "$ZORVA_WINE" reg query 'HKCU\Software\Zorva' /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n {print $3}'; }

# "/s": the scene fullscreen, a screenshot on F9, any other key ends it.
start /s
if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
  pass "/s draws the chess scene with its pieces"
  cp "$work/scene.png" "$work/fullscreen.png"
  xdotool key F9
  if waitFor "screenshotSaved '$desktop/ScreenShot00.png'" 20; then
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
windowedRun
run=$?
if [ "$run" != 1 ]; then
  if [ "$run" = 0 ]; then
    # The window's X window starts with the menu bar: "Preferences" is its third
    # title, "VSync" the third item of its popup, a window of its own without a title.
    menus="$(untitled)"
    xdotool mousemove --window "$w" 144 10 click 1
    waitFor '[ "$(untitled)" -gt "$menus" ]' 10 || fail "Preferences: no popup menu"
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

# Unpacked into folders named outside the code page, and in Latin-1: the
# data beside the .scr is found and "/s" draws the scene.
for name in "Шахматы" "象棋" "Échecs"; do
  folder="$WINEPREFIX/drive_c/$name"
  cp -a "$bin" "$folder"
  startIn "$folder" /s
  if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
    pass "unpacked into C:\\$name, /s draws the scene"
  else
    fail "unpacked into C:\\$name, /s draws nothing: $(cat "$work/stderr")"
  fi
  xdotool key a
  ended 30 || fail "C:\\$name: a key did not end the run"
  stop
done

# The user's AppData folder under a Cyrillic name: demorec writes there.
shellFolder() {
  "$ZORVA_WINE" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v "$1" /t REG_EXPAND_SZ /d "$2" /f >/dev/null 2>&1
}
cyrillicData="$profile/Данные"
mkdir -p "$cyrillicData"
shellFolder AppData '%USERPROFILE%\Данные' || fail "cannot name the Cyrillic folder in the registry"
windowedRun
run=$?
if [ "$run" != 1 ]; then
  if [ "$run" = 0 ]; then
    # The console's panes are windows of their own, without a title.
    panes="$(untitled)"
    xdotool key Tab
    waitFor '[ "$(untitled)" -gt "$panes" ]' 10 || fail "Tab: no console"
    xdotool type --delay 50 "demorec flight.dem"
    xdotool key Return
    if waitFor "[ -e '$cyrillicData/Zorva/flight.dem' ]" 20; then
      pass "demorec writes into a Cyrillic AppData folder"
    else
      shot console
      fail "demorec: no $cyrillicData/Zorva/flight.dem (picture: console.png): $(cat "$work/stderr")"
    fi
  else
    fail "Alt+Enter: no window"
  fi
else
  fail "Cyrillic AppData: no scene (window '$(window Render)'): $(cat "$work/stderr")"
fi
stop
shellFolder AppData '%USERPROFILE%\AppData\Roaming' || fail "cannot name the usual AppData in the registry again"

# The Desktop folder under a Cyrillic name: F9 saves there.
cyrillicDesktop="$profile/Рабочий стол"
mkdir -p "$cyrillicDesktop"
shellFolder Desktop '%USERPROFILE%\Рабочий стол' || fail "cannot name the Cyrillic Desktop folder in the registry"
start /s
if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
  xdotool key F9
  if waitFor "screenshotSaved '$cyrillicDesktop/ScreenShot00.png'" 20; then
    pass "F9 saves ScreenShot00.png into a Cyrillic Desktop folder"
  else
    fail "Cyrillic Desktop: no screenshot in $cyrillicDesktop: $(cat "$work/stderr")"
  fi
else
  fail "Cyrillic Desktop: no scene: $(cat "$work/stderr")"
fi
stop
shellFolder Desktop '%USERPROFILE%\Desktop' || fail "cannot name the usual Desktop in the registry again"

# Without a Desktop folder F9 saves into Pictures, else the profile folder, and says where.
rm -rf "$desktop"
start /s
if waitFor '[ -n "$(window Render)" ] && sceneShown 1024x768+0+0' 60; then
  xdotool key F9
  if waitFor "[ -s '$profile/Pictures/ScreenShot00.png' ]" 20 &&
     waitFor "grep -qF 'Screenshot saved as C:\\users\\$user\\Pictures\\ScreenShot00.png (no desktop folder)' '$work/stderr'" 10; then
    pass "without a Desktop folder F9 saves into Pictures and says where"
  else
    fail "no Desktop folder: nothing in Pictures, or not said: $(cat "$work/stderr")"
  fi
  # Nor a Pictures folder: the profile folder.
  rm -rf "$profile/Pictures"
  xdotool key F9
  if waitFor "[ -s '$profile/ScreenShot00.png' ]" 20 &&
     waitFor "grep -qF 'Screenshot saved as C:\\users\\$user\\ScreenShot00.png (no desktop folder)' '$work/stderr'" 10; then
    pass "without Desktop and Pictures folders F9 saves into the profile folder and says where"
  else
    fail "no Desktop or Pictures folder: nothing in the profile folder, or not said: $(cat "$work/stderr")"
  fi
else
  fail "no Desktop folder: no scene: $(cat "$work/stderr")"
fi
stop
[ -e "$bin/ScreenShot00.png" ] && fail "F9 wrote into the current folder"

finish
