#!/usr/bin/env bash
# Configures and builds one configuration: release (default) or asan.
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-release}"
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVA_SANITIZE=ON -DZORVA_BENCHMARKS=OFF) ;;
  *) echo "usage: $0 [release|asan]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" "${flags[@]}" >/dev/null
cmake --build "build/$config" -j"${ZORVA_JOBS:-$(nproc)}"
