#!/usr/bin/env bash
# The X server goes away under the program, in each mode: fullscreen, a
# window, --root and --window-id. The program must end within 2 s with a
# non-zero status and one line on standard error.
# Usage: DisplayLossEndToEnd.sh <zorva-chess> <host-window-helper>
set -uo pipefail

program="$(realpath "$1")"
helper="$(realpath "$2")"
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdpyinfo xdotool import convert compare
now() { date +%s%N; }

# loseDisplay mode: starts a private X server and the program in that mode,
# kills the server once the program draws, and checks how the program ends.
loseDisplay() {
  local mode=$1 args=() window
  startPrivateXServer 291 340
  if [ "$mode" = "--window-id" ]; then
    exec 7> >(exec "$helper" > "$work/window-id")
    waitFor '[ -s "$work/window-id" ]' 10 || { fail "$mode: the helper made no window"; return; }
    args=(--window-id "$(cat "$work/window-id")")
  elif [ "$mode" = "--root" ]; then
    args=(--root)
  fi
  : > "$work/stderr"
  "$program" "${args[@]}" 2>"$work/stderr" &
  local run=$!
  pids+=("$run")
  # The display goes once the program draws.
  local drawn=1
  case "$mode" in
    fullscreen | window)
      waitFor 'otherRenderWindow none' 30 || { fail "$mode: no window"; return; }
      drawsInto "$window" "$work/picture.png" 30 || drawn=0
      if [ "$mode" = window ]; then
        xdotool key alt+Return
        waitFor "otherRenderWindow $window" 30 || { fail "$mode: no window"; return; }
        drawsInto "$window" "$work/picture.png" 30 || drawn=0
      fi ;;
    --root) drawsInto root "$work/picture.png" 30 || drawn=0 ;;
    --window-id) drawsInto "${args[1]}" "$work/picture.png" 30 || drawn=0 ;;
  esac
  [ "$drawn" = 1 ] || fail "$mode: nothing drawn before the display went: $(cat "$work/stderr")"
  alive "$run" || { fail "$mode: the program ended before the display went: $(cat "$work/stderr")"; return; }

  kill -KILL "$XSERVER_PID"
  local lost=$(now)
  # A killed server leaves its lock and socket behind: free its number.
  wait "$XSERVER_PID" 2>/dev/null
  rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
  waitFor '! alive '"$run" 5
  local elapsed=$(( ($(now) - lost) / 1000000 ))
  if alive "$run"; then
    fail "$mode: still running 5 s after the X server went away"
    kill -KILL "$run"
    wait "$run" 2>/dev/null
    return
  fi
  wait "$run"
  local status=$?
  local lines
  lines=$(grep -c . "$work/stderr")
  if [ "$elapsed" -le 2000 ] && [ "$status" != 0 ] && [ "$lines" = 1 ]; then
    pass "$mode: ends $elapsed ms after the X server, status $status: $(cat "$work/stderr")"
  else
    fail "$mode: ended after $elapsed ms with status $status and $lines lines: $(cat "$work/stderr")"
  fi
  exec 7>&- 2>/dev/null
  rm -f "$work/window-id"
}

for mode in fullscreen window --root --window-id; do loseDisplay "$mode"; done
finish
