#!/usr/bin/env bash
# Start-up to the first presented frame in the ways the program is started:
# fullscreen and as a hack (--root), each without a window manager and under
# openbox, on one private Xvfb; with --against, another build is measured in
# the same rounds, alternating, so that the two meet the same load:
#   bench/startup.sh [options] [build-dir]      (default build/release)
# Options (or the environment variables in brackets):
#   --against DIR   another build directory to compare with (AGAINST)
#   --rounds N      alternated rounds (ROUNDS, 3)
#   --runs N        starts of each program in each round, of which the median
#                   counts (RUNS, 10)
#   --threads N     LP_NUM_THREADS of llvmpipe (LP_NUM_THREADS, 4)
#   --size WxH      screen size (SIZE, 1024x768)
# Prints each round's median per way and build, then each one's range over
# the rounds. Mesa's shader cache is left as it is: run once before to warm it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

against="${AGAINST:-}"
rounds="${ROUNDS:-3}"
runs="${RUNS:-10}"
threads="${LP_NUM_THREADS:-4}"
size="${SIZE:-1024x768}"
build=""
usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --against) against="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "unknown option $1" >&2; usage ;;
    *) [ -z "$build" ] || usage; build="$1"; shift ;;
  esac
done
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "size must be WxH, not $size" >&2; exit 2; }
[[ "$threads" =~ ^[0-9]+$ && "$rounds" =~ ^[1-9][0-9]*$ && "$runs" =~ ^[1-9][0-9]*$ ]] || usage

build="$(cd "${build:-$root/build/release}" && pwd)"
tool="$build/bin/zorva-startup-bench"
[ -x "$tool" ] || { echo "missing $tool: build the release first (scripts/build.sh)" >&2; exit 1; }
builds=("$build")
names=(this)
if [ -n "$against" ]; then
  against="$(cd "$against" && pwd)"
  builds+=("$against")
  names+=(against)
fi
for b in "${builds[@]}"; do
  [ -x "$b/bin/zorva-chess" ] || { echo "missing $b/bin/zorva-chess" >&2; exit 1; }
done
for t in Xvfb xdpyinfo; do
  command -v "$t" >/dev/null || { echo "missing $t: run scripts/setup.sh" >&2; exit 1; }
done
managers=(none)
if command -v openbox >/dev/null; then managers+=(openbox); else echo "openbox is missing: measured without a window manager only" >&2; fi

work="$(mktemp -d)"
source "$root/scripts/xserver.sh"
unset DISPLAY
cleanup() {
  [ -z "${wm_pid:-}" ] || { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null || true; }
  [ -z "${XSERVER_PID:-}" ] || { kill "$XSERVER_PID" 2>/dev/null; wait "$XSERVER_PID" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
startXServer 221 280 24 "$size"

# measure label build way: one round's median of one build, appended to $work/label.
measure() {
  local label="$1" dir="$2" way="$3" out
  local args=()
  [ "$way" = fullscreen ] || args=(--root)
  out="$(XDG_CONFIG_HOME="$work/config" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS="$threads" \
    "$tool" --runs "$runs" "$dir/bin/zorva-chess" "${args[@]}" 2>&1)" || { echo "$label: $out" >&2; exit 1; }
  local ms
  ms="$(grep -o 'startup_median_ms=[0-9.]*' <<<"$out" | cut -d= -f2)"
  [ -n "$ms" ] || { echo "$label: no figure in: $out" >&2; exit 1; }
  echo "$ms" >>"$work/$label"
  printf '  round %d  %-26s %7.1f ms\n' "$round" "$label" "$ms"
}

echo "== start-up to the first frame: screen $size, LP_NUM_THREADS=$threads, $rounds rounds of $runs starts," \
  "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!builds[@]}"; do echo "== ${names[$i]}: ${builds[$i]}"; done
for manager in "${managers[@]}"; do
  if [ "$manager" = openbox ]; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
  fi
  for round in $(seq 1 "$rounds"); do
    for way in fullscreen root; do
      # Alternate which build goes first.
      order=("${!builds[@]}")
      if [ $((round % 2)) -eq 0 ] && [ "${#builds[@]}" -eq 2 ]; then order=(1 0); fi
      for i in "${order[@]}"; do measure "$way,$manager,${names[$i]}" "${builds[$i]}" "$way"; done
    done
  done
  if [ -n "${wm_pid:-}" ]; then
    kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
  fi
done

echo "== the rounds' medians, lowest to highest (ms)"
for manager in "${managers[@]}"; do
  for way in fullscreen root; do
    line="$(printf '  %-11s %-8s' "$way" "$manager")"
    for i in "${!builds[@]}"; do
      line+="$(printf '  %s: %s' "${names[$i]}" "$(sort -g "$work/$way,$manager,${names[$i]}" | tr '\n' ' ')")"
    done
    echo "$line"
  done
done
