#!/usr/bin/env bash
# Sets up the Windows build (scripts/setup-windows.sh), cross-builds it with
# mingw-w64 into build/win64 (with build/win64/zorva-chess-windows.zip) and
# runs its tests under Wine. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${ZORVA_JOBS:-6}"
bash scripts/setup-windows.sh
source "${ZORVA_WIN64_CACHE:-$HOME/.cache/zorva-win64}/env.sh"

cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DZORVA_WIN64_DEPS="$ZORVA_WIN64_DEPS" >/dev/null
cmake --build build/win64 -j"$jobs"

echo "=== tests: win64 (Wine)"
# Console programs: Wine runs them without a display.
DISPLAY= ctest --test-dir build/win64 --output-on-failure --no-tests=error -j"$jobs" -LE display
# GL suites and the screensaver end to end, each on an X server of its own.
ctest --test-dir build/win64 --output-on-failure --no-tests=error -L display
