#!/usr/bin/env bash
# Runs a test on a private Xvfb of the size it states, whatever DISPLAY says,
# and ends the server with it.
# Usage: PrivateDisplay.sh WIDTHxHEIGHT command [arguments...]
set -uo pipefail

size=$1
shift
unset DISPLAY
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"
trap 'kill "${XSERVER_PID:-}" 2>/dev/null; wait "${XSERVER_PID:-}" 2>/dev/null' EXIT
startXServer 400 699 24 "$size" || { echo "FAIL: no private X server for the test"; exit 1; }
"$@"
