#!/usr/bin/env bash
# End to end on a 1280 x 1024 screen whose only mode is that one, first
# without a window manager and then under openbox, driven with xdotool:
# fullscreen covers the screen and the picture, F9 saves what is on screen,
# the windowed scene lies below the menu bar, and the window comes back at
# the same place and size after any number of re-creations.
# Usage: ScreenEndToEnd.sh <path to zorva-chess> [screenshot folder]
set -uo pipefail

program="$(realpath "$1")"
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdotool xdpyinfo xwininfo xprop identify convert compare import openbox
shots=${2:-$work/shots}
mkdir -p "$shots"
desktop="$HOME/Desktop"

# The client area of a window: "x y width height".
clientGeometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
storedRect() { echo "$(stored WindowedLeft) $(stored WindowedTop) $(stored WindowedRight) $(stored WindowedBottom)"; }
# Whether the client area of $window stays where it is for a fifth of a second.
settled() {
  local before
  before=$(clientGeometry "$window")
  sleep 0.2
  [ -n "$before" ] && [ "$(clientGeometry "$window")" = "$before" ]
}
# Waits for a Render window other than $1 to show, draw and settle; its id in $window.
newWindow() {
  local old=$1
  waitFor 'otherRenderWindow "$old"' 30 || return 1
  drawsInto "$window" "$work/new.png" 30 && waitFor settled 10
}
# F9, then the screen as it is: the next screenshot's path in $saved, the screen's in $screen.
screenshot() {
  local name
  name=$(printf 'ScreenShot%02d.png' "$shotNumber")
  shotNumber=$((shotNumber + 1))
  xdotool key F9
  waitFor "whole '$desktop/$name'" 20 || return 1
  saved="$desktop/$name"
  screen="$work/screen-$name"
  import -window root "$screen"
}
# Whether two pictures of the same size show the same (the scene moves a little in between).
alike() {
  convert "$1" -resize '64x64!' "$work/a.png" && convert "$2" -resize '64x64!' "$work/b.png" || return 1
  local error
  error=$(compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  echo "difference $error"
  awk -v e="$error" 'BEGIN {exit !(e < 0.15)}'
}
# A region WxH+X+Y of a picture that is not one plain colour.
drawn() { [ "$(convert "$1" -crop "$2" +repage -format '%[fx:int(255*standard_deviation)]' info:)" -gt 5 ]; }

run() {
  local wm=$1 label=$2
  startPrivateXServer 291 360 24 1280x1024
  if [ "$wm" = openbox ]; then
    openbox >/dev/null 2>&1 &
    pids+=("$!")
    waitFor 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 20 || fail "$label: openbox does not start"
  fi
  rm -rf "$XDG_CONFIG_HOME/Zorva" "$desktop"
  mkdir -p "$desktop"
  shotNumber=0
  "$program" /s 2>"$work/stderr" &
  app=$!
  pids+=("$app")
  if ! newWindow none; then
    fail "$label: no window: $(cat "$work/stderr")"
    stop
    return
  fi

  # Fullscreen: the only mode is 1280 x 1024, though 1024 x 768 is asked for.
  local geometry
  geometry=$(clientGeometry "$window")
  [ "$geometry" = "0 0 1280 1024" ] && pass "$label: fullscreen covers the screen" ||
    fail "$label: fullscreen window at $geometry"
  grep -q "Could not set display mode" "$work/stderr" && fail "$label: the mode was reported as not set"
  xdotool key space
  waitFor 'pictureOf root "$work/corner.png" && drawn "$work/corner.png" 100x50+10+10' 20
  if screenshot; then
    cp "$saved" "$shots/$label-fullscreen-f9.png"
    cp "$screen" "$shots/$label-fullscreen-screen.png"
    [ "$(identify -format '%wx%h' "$saved")" = 1280x1024 ] || fail "$label: F9 saved $(identify -format '%wx%h' "$saved")"
    alike "$saved" "$screen" && pass "$label: F9 saves what the screen shows" || fail "$label: F9 differs from the screen"
    drawn "$screen" 100x50+10+10 && pass "$label: the frame rate shows in the corner" ||
      fail "$label: no frame rate in the corner"
  else
    fail "$label: F9 saved nothing"
  fi

  # Windowed: the scene below the menu bar, F9 the same.
  xdotool key alt+Return
  if ! newWindow "$window"; then
    fail "$label: Alt+Enter gave no window"
    stop
    return
  fi
  local first
  first=$(clientGeometry "$window")
  read -r x y w h <<<"$first"
  if screenshot; then
    cp "$saved" "$shots/$label-windowed-f9.png"
    cp "$screen" "$shots/$label-windowed-screen.png"
    local sw sh
    sw=$(identify -format '%w' "$saved")
    sh=$(identify -format '%h' "$saved")
    if [ "$sw" = "$w" ] && [ "$sh" -lt "$h" ] && [ "$sh" -gt $((h - 40)) ]; then
      pass "$label: the windowed F9 leaves out the menu bar's $((h - sh)) rows"
    else
      fail "$label: windowed F9 of ${sw}x$sh for a client area of ${w}x$h"
    fi
    convert "$screen" -crop "${sw}x$sh+$x+$((y + h - sh))" +repage "$work/below-bar.png"
    alike "$saved" "$work/below-bar.png" && pass "$label: the windowed F9 is the picture below the bar" ||
      fail "$label: the windowed F9 is not the picture below the bar"
    drawn "$work/below-bar.png" 60x30+8+8 && pass "$label: the frame rate shows below the bar" ||
      fail "$label: no frame rate below the bar"
  else
    fail "$label: windowed F9 saved nothing"
  fi

  # Re-creations: Alt+Enter there and back, and Restart graphics from the menu.
  local rect="" trip before=$failures
  for trip in 1 2 3 4; do
    xdotool key alt+Return
    newWindow "$window" || { fail "$label: trip $trip: no fullscreen window"; stop; return; }
    [ -z "$rect" ] && rect=$(storedRect)
    [ "$(storedRect)" = "$rect" ] || fail "$label: trip $trip: stored rectangle $(storedRect), first $rect"
    xdotool key alt+Return
    newWindow "$window" || { fail "$label: trip $trip: no windowed window"; stop; return; }
    waitFor '[ "$(clientGeometry "$window")" = "$first" ]' 10 || fail "$label: trip $trip: window at $(clientGeometry "$window"), first $first"
  done
  for trip in 1 2; do
    xdotool mousemove --window "$window" 23 10 click 1
    # The File menu's popup covers the sky below its title.
    waitFor 'pictureOf "$window" "$work/menu.png" && drawn "$work/menu.png" 120x60+4+26' 20 ||
      fail "$label: restart $trip: the File menu does not open"
    xdotool mousemove --window "$window" 59 36 click 1
    newWindow "$window" || { fail "$label: restart $trip: no new window"; stop; return; }
    waitFor '[ "$(clientGeometry "$window")" = "$first" ]' 10 || fail "$label: restart $trip: window at $(clientGeometry "$window"), first $first"
    [ "$(storedRect)" = "$rect" ] || fail "$label: restart $trip: stored rectangle $(storedRect), first $rect"
  done
  [ "$failures" = "$before" ] && pass "$label: after eight Alt+Enter and two restarts the window is still at $first"

  xdotool key Escape
  if waitFor '! alive "$app"' 15; then
    wait "$app" && pass "$label: Escape ends the run" || fail "$label: the run failed: $(tail -5 "$work/stderr")"
  else
    fail "$label: Escape did not end the run"
  fi
  [ "$(storedRect)" = "$rect" ] || fail "$label: the last close stored $(storedRect), first $rect"
  stop
}

# Ends what a run started.
stop() {
  # A program left behind may not end on SIGTERM once its X server is gone.
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  for p in "${servers[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  pids=()
  servers=()
}

run none no-window-manager
run openbox openbox
finish
