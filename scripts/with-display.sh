#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb.
# For running the program by hand; tests start displays of their own.
set -euo pipefail

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

source "$(dirname "$0")/xserver.sh"
trap 'kill ${XSERVER_PID:-} 2>/dev/null; wait ${XSERVER_PID:-} 2>/dev/null || true' EXIT
startXServer 90 140
"$@"
