#!/usr/bin/env bash
# Installs what building and running need, builds the release configuration
# without the tests and starts the product.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
bash scripts/build.sh run
exec build/release/bin/zorva-chess "$@"
