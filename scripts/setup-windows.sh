#!/usr/bin/env bash
# Sets up the Windows build: installs the mingw-w64 cross compiler and Wine
# (and what the data generator, built for this machine, and the end-to-end
# test need),
# cross-builds static libpng, libjpeg-turbo (from Debian's source packages)
# and GoogleTest (from libgtest-dev's sources) for 64-bit Windows, and makes
# the Wine prefix the tests run in. Everything lands in a cache outside the
# clone, $ZORVA_WIN64_CACHE (default ~/.cache/zorva-win64):
#   <key>/        the libraries, keyed by the source, compiler and recipe versions
#   wineprefix/   the Wine prefix
#   env.sh        to be sourced: ZORVA_WIN64_DEPS, WINEPREFIX, ZORVA_WINE, ...
# A second run with nothing changed only checks, and takes seconds.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ZORVA_WIN64_CACHE:-$HOME/.cache/zorva-win64}"
jobs="${ZORVA_JOBS:-6}"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32

PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev
  wine wine64
  cmake make nasm dpkg-dev libgtest-dev
  xvfb xauth x11-utils xdotool imagemagick
  build-essential libpng-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

log() { echo "setup-windows: $*" >&2; }

# Runs an apt command, waiting while another process holds the apt/dpkg lock.
aptRun() {
  local out status
  out="$(mktemp)"
  for _ in $(seq 1 90); do
    status=0
    DEBIAN_FRONTEND=noninteractive $SUDO "$@" >"$out" 2>&1 || status=$?
    if [ $status -eq 0 ]; then rm -f "$out"; return 0; fi
    if grep -qiE 'could not get lock|unable to lock|is another process using it' "$out"; then
      log "apt is locked by another process; waiting"
      sleep 10
      continue
    fi
    cat "$out" >&2
    rm -f "$out"
    return $status
  done
  cat "$out" >&2
  rm -f "$out"
  return 1
}

codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
sourceLists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
sourceStanzas=(/etc/apt/sources.list.d/*.sources)

# True when some deb-src entry names this Debian suite.
hasDebSrc() {
  local f
  for f in "${sourceLists[@]}"; do
    [ -f "$f" ] || continue
    awk -v s="$codename" '$1 == "deb-src" { for (i = 2; i <= NF; i++) if ($i == s) found = 1 }
      END { exit !found }' "$f" && return 0
  done
  for f in "${sourceStanzas[@]}"; do
    [ -f "$f" ] || continue
    awk -v s="$codename" 'BEGIN { RS = "" }
      { src = 0; suite = 0
        n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          k = split(line[i], w, /[ \t]+/)
          if (w[1] == "Types:") for (j = 2; j <= k; j++) if (w[j] == "deb-src") src = 1
          if (w[1] == "Suites:") for (j = 2; j <= k; j++) if (w[j] == s) suite = 1
        }
        if (src && suite) found = 1 }
      END { exit !found }' "$f" && return 0
  done
  return 1
}

# Adds deb-src twins of the deb entries that name this suite, in the same
# format as the entries themselves.
addDebSrc() {
  local f out
  out="$(mktemp)"
  for f in "${sourceStanzas[@]}"; do
    [ -f "$f" ] || continue
    awk -v s="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      { deb = 0; suite = 0; text = ""
        n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          k = split(line[i], w, /[ \t]+/)
          if (w[1] == "Types:") { for (j = 2; j <= k; j++) if (w[j] == "deb") deb = 1; line[i] = "Types: deb-src" }
          if (w[1] == "Suites:") for (j = 2; j <= k; j++) if (w[j] == s) suite = 1
          if (line[i] !~ /^#/) text = text line[i] "\n"
        }
        if (deb && suite) printf "%s\n", text }' "$f" >>"$out"
  done
  if [ -s "$out" ]; then
    $SUDO install -m 644 "$out" /etc/apt/sources.list.d/zorva-deb-src.sources
  else
    for f in "${sourceLists[@]}"; do
      [ -f "$f" ] || continue
      awk -v s="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == s) { $1 = "deb-src"; print; next } }' "$f" >>"$out"
    done
    [ -s "$out" ] || echo "deb-src http://deb.debian.org/debian $codename main" >"$out"
    $SUDO install -m 644 "$out" /etc/apt/sources.list.d/zorva-deb-src.list
  fi
  rm -f "$out"
  log "added a deb-src entry for $codename"
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
needUpdate=0
[ ${#missing[@]} -eq 0 ] || needUpdate=1
if ! hasDebSrc; then
  addDebSrc
  needUpdate=1
fi
if [ $needUpdate -eq 0 ] && [ -z "$(apt-cache showsrc libpng1.6 2>/dev/null | head -1)" ]; then
  needUpdate=1
fi
if [ $needUpdate -eq 1 ]; then
  log "apt-get update"
  aptRun apt-get update
fi
if [ ${#missing[@]} -ne 0 ]; then
  log "installing: ${missing[*]}"
  aptRun apt-get install -y --no-install-recommends "${missing[@]}"
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# The version of a source package in the suite itself (its point releases);
# the security archive's sources are not always reachable here.
sourceVersion() {
  apt-get source --print-uris -qq "$1/$codename" 2>/dev/null | sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -1
}
pngVersion="$(sourceVersion libpng1.6)"
jpegVersion="$(sourceVersion libjpeg-turbo)"
[ -n "$pngVersion" ] && [ -n "$jpegVersion" ] || { log "no source package versions for libpng1.6 / libjpeg-turbo"; exit 1; }
gtestVersion="$(dpkg-query -W -f='${Version}' libgtest-dev)"
gccVersion="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
crtVersion="$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
zVersion="$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)"

# Builds and installs the three libraries into $1, working in $2.
buildDependencies() {
  local dest="$1" work="$2"
  local common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$dest" -DBUILD_SHARED_LIBS=OFF)
  (cd "$work" && apt-get source -qq "libpng1.6/$codename" "libjpeg-turbo/$codename") \
    || { log "apt-get source failed"; return 1; }
  [ -f "$work/libpng1.6_$pngVersion.dsc" ] && [ -f "$work/libjpeg-turbo_$jpegVersion.dsc" ] \
    || { log "apt-get source fetched other versions than $pngVersion, $jpegVersion"; return 1; }

  local png jpeg
  png="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*')"
  jpeg="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*')"
  cmake -S "$png" -B "$work/build-png" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
  cmake --build "$work/build-png" -j"$jobs"
  cmake --install "$work/build-png"

  cmake -S "$jpeg" -B "$work/build-jpeg" "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
  cmake --build "$work/build-jpeg" -j"$jobs"
  cmake --install "$work/build-jpeg"

  cmake -S /usr/src/googletest -B "$work/build-gtest" "${common[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  cmake --build "$work/build-gtest" -j"$jobs"
  cmake --install "$work/build-gtest"
}

recipe="$( (declare -f buildDependencies; cat "$toolchain") | sha256sum | cut -c1-10)"
key="png$pngVersion-jpeg$jpegVersion-gtest$gtestVersion-gcc$gccVersion-crt$crtVersion-z$zVersion-$recipe"
key="${key//[:\/ ]/_}"
deps="$cache/$key"

if [ ! -f "$deps/.complete" ]; then
  log "cross-building libpng $pngVersion, libjpeg-turbo $jpegVersion, GoogleTest $gtestVersion into $deps"
  for stale in "$cache"/png*; do
    [ -f "$stale/.complete" ] || rm -rf "$stale"
  done
  work="$(mktemp -d "$cache/work.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$deps"
  buildDependencies "$deps" "$work" >"$cache/build.log" 2>&1 \
    || { tail -n 40 "$cache/build.log" >&2; log "building the libraries failed; log: $cache/build.log"; exit 1; }
  for lib in libpng16.a libjpeg.a libgtest.a libgtest_main.a; do
    [ -f "$deps/lib/$lib" ] || { log "missing $deps/lib/$lib after the build"; exit 1; }
  done
  printf 'libpng1.6 %s\nlibjpeg-turbo %s\ngoogletest %s\ng++ %s\nmingw-w64 %s\nzlib %s\n' \
    "$pngVersion" "$jpegVersion" "$gtestVersion" "$gccVersion" "$crtVersion" "$zVersion" >"$deps/versions.txt"
  touch "$deps/.complete"
  rm -rf "$work"
  trap - EXIT
fi

# The Wine prefix, made again when Wine changes.
wine="$(command -v wine)"
wineVersion="$(WINEDEBUG=-all "$wine" --version)"
prefix="$cache/wineprefix"
wineEnv=(WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all DISPLAY=)
if [ "$(cat "$prefix/.zorva-wine-version" 2>/dev/null)" != "$wineVersion" ]; then
  log "making the Wine prefix $prefix ($wineVersion)"
  rm -rf "$prefix"
  env "${wineEnv[@]}" "$wine" wineboot -i >"$cache/wineboot.log" 2>&1 \
    || { cat "$cache/wineboot.log" >&2; log "wineboot failed"; exit 1; }
  env "${wineEnv[@]}" wineserver -w
  [ -f "$prefix/system.reg" ] || { log "wineboot made no prefix"; exit 1; }
  echo "$wineVersion" >"$prefix/.zorva-wine-version"
fi

cat >"$cache/env.sh.tmp" <<EOF
# Written by scripts/setup-windows.sh.
export ZORVA_WIN64_DEPS="$deps"
export ZORVA_WINE="$wine"
export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="\${WINEDEBUG:--all}"
EOF
mv "$cache/env.sh.tmp" "$cache/env.sh"
log "ready: $deps"
