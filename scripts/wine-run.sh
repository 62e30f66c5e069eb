#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's Wine prefix (made by
# scripts/setup-windows.sh). Fails when that set-up is missing.
set -euo pipefail
env="${ZORVA_WIN64_CACHE:-$HOME/.cache/zorva-win64}/env.sh"
if [ ! -f "$env" ]; then
  echo "wine-run: $env is missing; run scripts/setup-windows.sh first" >&2
  exit 1
fi
source "$env"
exec "$ZORVA_WINE" "$@"
