#!/usr/bin/env bash
# Measures zorva-chess against XScreenSaver's endgame, both as hacks on the
# root window of one private Xvfb, one after the other, alternating:
#   bench/peer.sh [options] [build-dir]       (default build/release)
# Options (or the environment variables in brackets):
#   --size WxH      screen size (SIZE, 1024x768)
#   --threads N     LP_NUM_THREADS of llvmpipe (LP_NUM_THREADS, 4)
#   --cores LIST    cores both programs are pinned to (CORES, 0-N with N the thread count)
#   --runs N        runs of each program (RUNS, 3)
#   --warmup S      seconds before the window (WARMUP, 3)
#   --window S      seconds measured (WINDOW, 10)
#   --delay US      both programs' -delay between frames (DELAY, 0: as fast as they go;
#                   20000 is the default of both)
# Frame rate from Mesa's own counter (one figure a second), CPU time of
# the whole process (all threads) from /proc/<pid>/stat over the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

size="${SIZE:-1024x768}"
threads="${LP_NUM_THREADS:-4}"
cores="${CORES:-}"
runs="${RUNS:-3}"
warmup="${WARMUP:-3}"
window="${WINDOW:-10}"
delay="${DELAY:-0}"
build=""
usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --delay) delay="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "unknown option $1" >&2; usage ;;
    *) [ -z "$build" ] || usage; build="$1"; shift ;;
  esac
done
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "size must be WxH, not $size" >&2; exit 2; }
[[ "$threads" =~ ^[0-9]+$ && "$runs" =~ ^[1-9][0-9]*$ && "$delay" =~ ^[0-9]+$ ]] || usage
[ -n "$cores" ] || cores="0-$threads"

build="$(cd "${build:-$root/build/release}" && pwd)"
ours="$build/bin/zorva-chess"
[ -x "$ours" ] || { echo "missing $ours: build the release first (scripts/build.sh)" >&2; exit 1; }
peer=""
for candidate in "$(command -v endgame 2>/dev/null || true)" /usr/libexec/xscreensaver/endgame /usr/lib/xscreensaver/endgame; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then peer="$candidate"; break; fi
done
[ -n "$peer" ] || { echo "endgame (XScreenSaver's chess hack) is missing: install xscreensaver-gl (scripts/setup.sh)" >&2; exit 1; }
for tool in Xvfb xdpyinfo taskset; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 1; }
done

work="$(mktemp -d)"
source "$root/scripts/xserver.sh"
unset DISPLAY
cleanup() {
  [ -z "${program_pid:-}" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "${XSERVER_PID:-}" ] || { kill "$XSERVER_PID" 2>/dev/null; wait "$XSERVER_PID" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
startXServer 160 220 24 "$size"

ticks="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks.
cpuTicks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
lines() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
now() { date +%s.%N; }
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# measure name program args...: one run; appends "fps cores ms_per_frame" to $work/name.
measure() {
  local name="$1"; shift
  local hud="$work/hud-$name-$run"
  mkdir -p "$hud"
  XDG_CONFIG_HOME="$work/config" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS="$threads" \
    GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$hud" GALLIUM_HUD_PERIOD=1 \
    taskset -c "$cores" "$@" >"$work/$name.out" 2>&1 &
  program_pid=$!
  sleep "$warmup"
  kill -0 "$program_pid" 2>/dev/null || { echo "$name ended early:" >&2; cat "$work/$name.out" >&2; exit 1; }
  local c0 t0 n0 c1 t1 n1
  c0="$(cpuTicks "$program_pid")"; n0="$(lines "$hud/fps")"; t0="$(now)"
  sleep "$window"
  c1="$(cpuTicks "$program_pid")"; n1="$(lines "$hud/fps")"; t1="$(now)"
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
  program_pid=""
  [ "$n1" -gt "$n0" ] || { echo "$name: Mesa's frame counter wrote nothing (GALLIUM_HUD)" >&2; exit 1; }
  # The figures of the seconds inside the window: median frame rate, their sum the frames.
  local fps frames
  fps="$(sed -n "$((n0 + 1)),${n1}p" "$hud/fps" | median)"
  frames="$(sed -n "$((n0 + 1)),${n1}p" "$hud/fps" | awk '{ s += $1 } END { print s }')"
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v fps="$fps" \
    -v frames="$frames" -v seconds="$((n1 - n0))" '
    BEGIN { cpu = c / hz; cores = cpu / t; printf "%.1f %.2f %.1f\n", fps, cores, 1000 * cores * seconds / frames }' \
    >>"$work/$name"
  read -r f k m < <(tail -1 "$work/$name")
  printf '  run %d %-8s fps %6.1f  cores %5.2f  CPU ms/frame %6.1f\n' "$run" "$name" "$f" "$k" "$m"
}

medianOf() { awk -v i="$2" '{ print $i }' "$work/$1" | median; }

echo "== $(basename "$ours") --root -delay $delay against $(basename "$peer") -root -delay $delay"
echo "== screen $size, LP_NUM_THREADS=$threads, pinned to cores $cores, $runs runs of ${window} s after ${warmup} s," \
  "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then
    measure ours "$ours" --root -delay "$delay"
    measure peer "$peer" -root -delay "$delay"
  else
    measure peer "$peer" -root -delay "$delay"
    measure ours "$ours" --root -delay "$delay"
  fi
  paste -d' ' "$work/ours" "$work/peer" | tail -1 | awk '{ print $1 / $4, $2 / $5, $3 / $6 }' >>"$work/ratio"
  read -r f k m < <(tail -1 "$work/ratio")
  printf '  run %d %-8s fps %6.2f  cores %5.2f  CPU ms/frame %6.2f\n' "$run" "ours/peer" "$f" "$k" "$m"
done

echo "== medians of $runs runs (ratios: the median of the runs' ratios)"
row() { printf '  %-24s %8.1f %8.2f %14.1f\n' "$1" "$(medianOf "$2" 1)" "$(medianOf "$2" 2)" "$(medianOf "$2" 3)"; }
printf '  %-24s %8s %8s %14s\n' program fps cores "CPU ms/frame"
row "zorva-chess --root" ours
row "endgame -root" peer
printf '  %-24s %8.2f %8.2f %14.2f\n' "ours / peer" "$(medianOf ratio 1)" "$(medianOf ratio 2)" "$(medianOf ratio 3)"
