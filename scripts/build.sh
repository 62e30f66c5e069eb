#!/usr/bin/env bash
# Configures and builds one configuration: release (default), run (the
# release without the tests, benchmarks and tools, in the same folder) or asan.
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-release}"
dir="$config"
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DZORVA_TESTS=ON) ;;
  run)     flags=(-DCMAKE_BUILD_TYPE=Release -DZORVA_TESTS=OFF); dir=release ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVA_SANITIZE=ON -DZORVA_BENCHMARKS=OFF) ;;
  *) echo "usage: $0 [release|run|asan]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$dir" "${flags[@]}" >/dev/null
cmake --build "build/$dir" -j"${ZORVA_JOBS:-$(nproc)}"
