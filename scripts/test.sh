#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer
# configurations and runs every test in both, then the Windows build's
# tests under Wine (scripts/test-windows.sh). Tests never use the display
# the caller has: each one that needs X starts a private Xvfb.
# Usage: test.sh [--no-windows]   (--no-windows: without the Windows build)
set -euo pipefail
cd "$(dirname "$0")/.."

windows=1
case "${1:-}" in
  "") ;;
  --no-windows) windows=0 ;;
  *) echo "usage: $0 [--no-windows]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
# Layers include only the layers below them.
bash scripts/check-layers.sh
bash scripts/build.sh release
bash scripts/build.sh asan

# Software rendering, so results do not depend on the machine's graphics.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for config in release asan; do
  echo "=== tests: $config"
  ctest --test-dir "build/$config" --output-on-failure --no-tests=error -j"$(nproc)" || status=1
done
if [ "$windows" = 1 ]; then
  bash scripts/test-windows.sh || status=1
fi
exit $status
