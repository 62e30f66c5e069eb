#!/usr/bin/env bash
# Runs a command on the current X display with openbox managing its windows,
# as on a desktop, and ends the window manager with it.
# Usage: UnderWindowManager.sh command [arguments...]
set -uo pipefail

command -v openbox >/dev/null || { echo "FAIL: openbox is not installed"; exit 1; }
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
for ((tries = 0; tries < 400; tries++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || tries=400
  sleep 0.05
done
((tries < 400)) || { echo "FAIL: openbox does not start"; exit 1; }
"$@"
