#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the product.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh release
exec build/release/bin/zorva-chess "$@"
