#!/usr/bin/env bash
# End-to-end checks of the XScreenSaver hack mode on a private X server: a
# window of the test's own given with --window-id, bad windows, the program
# installed with cmake --install, and the real XScreenSaver daemon running
# the installed hack on its own window.
# Usage: HackEndToEnd.sh <zorva-chess> <host-window-helper> <build directory>
set -uo pipefail

program="$(realpath "$1")"
helper="$(realpath "$2")"
build="$(realpath "$3")"
source "$(dirname "$0")/../support/EndToEnd.sh"
source "$(dirname "$0")/../support/XScreenSaver.sh"
requireTools cmake Xvfb xdpyinfo xwininfo identify convert import xscreensaver xscreensaver-command setpriv
startPrivateXServer 221 290
now() { date +%s%N; }

# A window the test makes itself.
exec 7> >(exec "$helper" > "$work/window-id")
waitFor '[ -s "$work/window-id" ]' 10 || { fail "the helper made no window"; exit 1; }
window=$(cat "$work/window-id")
"$program" --window-id "$window" 2>"$work/stderr" &
hack=$!
pids+=("$hack")
if drawsInto "$window" "$work/window.png" 60 && [ "$(identify -format '%wx%h' "$work/window.png")" = 640x480 ]; then
  pass "--window-id draws the scene into the given window"
else
  fail "nothing drawn into the window: $(cat "$work/stderr")"
fi
started=$(now)
kill -TERM "$hack"
wait "$hack"
status=$?
elapsed=$(( ($(now) - started) / 1000000 ))
# Status 0: the loop ended by itself, within the grace time, and nothing was
# left to clean up by force.
if [ "$status" = 0 ]; then
  pass "SIGTERM ends the hack cleanly in $elapsed ms"
else
  fail "SIGTERM: status $status after $elapsed ms: $(cat "$work/stderr")"
fi
xwininfo -id "$window" >/dev/null 2>&1 && pass "the host's window is left in place" || fail "the hack destroyed its host's window"
[ ! -e "$settings" ] && pass "hack mode writes no settings" || fail "hack mode wrote $(cat "$settings")"

# The host destroys its window, with no signal: the run is over.
"$program" --window-id "$window" 2>"$work/stderr" 7>&- &
hack=$!
pids+=("$hack")
# The window still shows the first run's last frame until the second draws;
# the host goes once the run is under way, some frames later.
for frame in 1 2 3; do
  movesIn "$window" "$work/window.png" 60 && mv "$work/window.next.png" "$work/window.png" ||
    fail "the second run drew nothing: $(cat "$work/stderr")"
done
started=$(now)
exec 7>&-
waitFor '! alive "$hack"' 10
wait "$hack"
status=$?
elapsed=$(( ($(now) - started) / 1000000 ))
if [ "$status" = 0 ]; then
  pass "the host destroying its window ends the hack in $elapsed ms"
elif grep -q "the host's window went away" "$work/stderr"; then
  pass "the host destroying its window during a frame that never returned ends the hack in $elapsed ms"
else
  fail "host window destroyed: status $status after $elapsed ms: $(cat "$work/stderr")"
fi

# Windows that cannot be used, and bad ids, fail with a clear message.
"$program" --window-id 0x1ffffff0 2>"$work/stderr"
status=$?
grep -q "does not exist" "$work/stderr" && [ "$status" = 1 ] && pass "a missing window is refused" ||
  fail "missing window: status $status: $(cat "$work/stderr")"
exec 7> >(exec "$helper" --input-only > "$work/input-id")
waitFor '[ -s "$work/input-id" ]' 10
"$program" --window-id "$(cat "$work/input-id")" 2>"$work/stderr"
status=$?
grep -q "cannot be drawn into" "$work/stderr" && [ "$status" = 1 ] && pass "an input-only window is refused" ||
  fail "input-only window: status $status: $(cat "$work/stderr")"
exec 7>&-
exec 7> >(exec "$helper" --no-depth > "$work/no-depth-id")
waitFor '[ -s "$work/no-depth-id" ]' 10
"$program" --window-id "$(cat "$work/no-depth-id")" 2>"$work/stderr"
status=$?
grep -q "cannot carry an OpenGL context with a depth buffer" "$work/stderr" && [ "$status" = 1 ] &&
  pass "a window whose visual has no depth buffer is refused" ||
  fail "visual without depth: status $status: $(cat "$work/stderr")"
exec 7>&-
"$program" --window-id nonsense 2>"$work/stderr"
status=$?
grep -q 'bad window id "nonsense"' "$work/stderr" && [ "$status" = 2 ] && pass "a bad id is refused" ||
  fail "bad id: status $status: $(cat "$work/stderr")"

# The installed program finds its data below share/zorva-chess.
prefix="$work/prefix"
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  for f in bin/zorva-chess share/zorva-chess/Models/Chess/King.zmdl share/zorva-chess/Textures/font2.dds \
      share/zorva-chess/Chess/Pieces.vsh share/xscreensaver/config/zorva-chess.xml; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
  done
  exec 7> >(exec "$helper" > "$work/installed-id")
  waitFor '[ -s "$work/installed-id" ]' 10
  (cd / && exec "$prefix/bin/zorva-chess" --window-id "$(cat "$work/installed-id")" 2>"$work/stderr") &
  hack=$!
  pids+=("$hack")
  if drawsInto "$(cat "$work/installed-id")" "$work/installed.png" 60 && alive "$hack"; then
    pass "the installed program finds its data and draws"
  else
    fail "the installed program: $(cat "$work/stderr")"
  fi
  kill -TERM "$hack"
  wait "$hack"
  exec 7>&-
else
  fail "cmake --install: $(tail -5 "$work/install.log")"
fi

# The real XScreenSaver running the installed hack.
startXScreenSaver "$prefix/bin"
asSaver xscreensaver-command -activate >/dev/null 2>&1
# Only the hack on this test's display: other runs may have theirs.
onThisDisplay() { tr '\0' '\n' < "/proc/$1/environ" 2>/dev/null | grep -qxE "DISPLAY=$DISPLAY(\.[0-9]+)?"; }
hackPid() {
  pgrep -f -- "zorva-chess --root" | while read -r p; do alive "$p" && onThisDisplay "$p" && echo "$p"; done | head -1
}
if waitFor '[ -n "$(hackPid)" ]' 60; then
  hack=$(hackPid)
  if drawsInto root "$work/saver.png" 60; then pass "XScreenSaver shows the scene"; else fail "the blanked screen is plain"; fi
  started=$(now)
  asSaver xscreensaver-command -deactivate >/dev/null 2>&1
  waitFor '! alive "$hack"' 15
  elapsed=$(( ($(now) - started) / 1000000 ))
  # XScreenSaver destroys the window right after the signal; a frame caught
  # drawing into it may not return, and the grace time ends the hack.
  if alive "$hack"; then
    fail "the hack still ran $elapsed ms after deactivation: $(tail -5 "$work/xscreensaver.log")"
  elif grep -q "zorva-chess: asked to end" "$work/xscreensaver.log"; then
    pass "deactivating ends the hack in $elapsed ms, by the grace time: its frame did not return"
  else
    pass "deactivating ends the hack in $elapsed ms"
  fi
  grep -q "X Error" "$work/xscreensaver.log" && fail "X errors: $(grep -A3 'X Error' "$work/xscreensaver.log")"
else
  fail "XScreenSaver started no hack: $(tail -5 "$work/xscreensaver.log")"
fi
asSaver xscreensaver-command -exit >/dev/null 2>&1

finish
