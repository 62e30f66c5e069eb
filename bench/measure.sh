#!/usr/bin/env bash
# Runs the measuring tools on a private Xvfb at 1024x768x24 with Mesa's
# llvmpipe and prints the medians over several runs:
#   bench/measure.sh [build-dir]        (default build/release)
# Environment: RUNS (5), FRAMES (300), WARMUP (30), LP_NUM_THREADS (4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -z "${ZORVA_MEASURING:-}" ]; then
  # Always a private display, so that the resolution is known.
  ZORVA_MEASURING=1 exec env -u DISPLAY "$root/scripts/with-display.sh" "$0" "$@"
fi

build="$(cd "${1:-$root/build/release}" && pwd)"
bin="$build/bin"
runs="${RUNS:-5}"
frames="${FRAMES:-300}"
warmup="${WARMUP:-30}"
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
# Fresh default settings (fullscreen), and the user's own left alone.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

for tool in zorva-frame-bench zorva-startup-bench zorva-chess; do
  [ -x "$bin/$tool" ] || { echo "missing $bin/$tool: build the release first (scripts/build.sh)" >&2; exit 1; }
done

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The value of key=... in RESULT lines of a file, one a line.
values() { grep -o "\b$2=[^ ]*" "$1" | cut -d= -f2; }

echo "== conditions: $(nproc) cores, LP_NUM_THREADS=$LP_NUM_THREADS, LIBGL_ALWAYS_SOFTWARE=1, display $DISPLAY"
xdpyinfo | grep -m1 dimensions || true

for scene in empty chess; do
  log="$(mktemp)"
  echo "== frames, scene $scene: $runs runs of $frames frames after $warmup warm-up frames"
  for run in $(seq 1 "$runs"); do
    "$bin/zorva-frame-bench" --scene "$scene" --frames "$frames" --warmup "$warmup" >"$log.run"
    grep RESULT "$log.run" | tr '\n' ' ' | sed "s/^/run $run: /"
    echo
    cat "$log.run" >>"$log"
  done
  for key in frame_ms fps cpu_ms cores own_us loop_us own_total_us gl_calls startup_ms; do
    printf '  median of runs %-13s %s\n' "$key" "$(values "$log" "$key" | median)"
  done
  rm -f "$log" "$log.run"
done

echo "== one run of the chess scene in full, with the GL calls per entry point"
"$bin/zorva-frame-bench" --scene chess --frames "$frames" --warmup "$warmup" --calls

echo "== the chess scene with the frame-rate overlay on"
"$bin/zorva-frame-bench" --scene chess --frames "$frames" --warmup "$warmup" --fps | grep RESULT

echo "== start-up to the first presented frame"
"$bin/zorva-startup-bench" --runs "$runs" "$bin/zorva-chess" | tail -1
"$bin/zorva-startup-bench" --runs "$runs" "$bin/zorva-frame-bench" --scene empty | tail -1
