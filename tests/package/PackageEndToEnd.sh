#!/usr/bin/env bash
# The Debian package end to end: made with cpack from the build tree, checked
# by lintian, installed with dpkg into a fresh root, the installed hack run on
# a private X server from both of its paths, its manual page against --help,
# and removed again without a trace.
# Usage: PackageEndToEnd.sh <build directory> <version> <host-window-helper>
set -uo pipefail

build="$(realpath "$1")"
version="$2"
helper="$(realpath "$3")"
source "$(dirname "$0")/../support/EndToEnd.sh"
export PATH="$PATH:/usr/sbin:/sbin"
requireTools cpack dpkg dpkg-deb lintian man Xvfb xdpyinfo import convert
startPrivateXServer 400 460

deb="$work/zorva-chess_${version}_amd64.deb"
if cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 &&
   mv "$work/cpack/zorva-chess_${version}_amd64.deb" "$deb"; then
  pass "cpack makes zorva-chess_${version}_amd64.deb"
else
  fail "cpack: $(tail -20 "$work/cpack.log")"
  finish
  exit
fi

lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 &&
  pass "lintian reports no errors" || fail "lintian: $(cat "$work/lintian")"

depends=$(dpkg-deb --field "$deb" Depends)
case "$depends" in
  *libsdl2*libc6* | *libc6*libsdl2*) pass "the dependencies come from the libraries linked: $depends" ;;
  *) fail "Depends: $depends" ;;
esac

# Only the program is a binary: no test, benchmark or tool comes along.
dpkg-deb -x "$deb" "$work/contents"
binaries=$(cd "$work/contents" && find . -type f -exec sh -c 'head -c4 "$1" | grep -q ELF && echo "$1"' _ {} \;)
[ "$binaries" = ./usr/bin/zorva-chess ] && pass "the one binary is usr/bin/zorva-chess" ||
  fail "binaries in the package: $binaries"

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The fresh root holds none of the dependencies: the host's libraries serve.
if dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1; then
  pass "dpkg installs it into a fresh root"
else
  fail "dpkg -i: $(cat "$work/dpkg.log")"
fi
for path in usr/libexec/xscreensaver/zorva-chess usr/bin/zorva-chess usr/share/zorva-chess/Textures/ChessBoard4.dds \
    usr/share/xscreensaver/config/zorva-chess.xml usr/share/man/man6/zorva-chess.6.gz \
    usr/share/doc/zorva-chess/copyright usr/share/doc/zorva-chess/changelog.gz; do
  [ -e "$root/$path" ] || fail "not installed: /$path"
done
dpkg --root="$root" -L zorva-chess >"$work/installed" 2>&1

# The hack from where XScreenSaver finds it and the program from bin/, each
# given a fresh window as XScreenSaver gives one: each finds the data in
# /usr/share/zorva-chess and draws the scene.
for path in usr/libexec/xscreensaver/zorva-chess usr/bin/zorva-chess; do
  exec 7> >(exec "$helper" > "$work/window-id")
  waitFor '[ -s "$work/window-id" ]' 10 || { fail "the helper made no window"; break; }
  window=$(cat "$work/window-id")
  XSCREENSAVER_WINDOW="$window" "$root/$path" --root 2>"$work/stderr" 7>&- &
  hack=$!
  pids+=("$hack")
  shot="$work/window.png"
  if waitFor 'import -window "$window" "$shot" 2>/dev/null && ! plain "$shot"' 60; then
    pass "/$path --root draws the scene"
  else
    fail "/$path --root drew nothing: $(cat "$work/stderr")"
  fi
  kill -TERM "$hack"
  wait "$hack" 2>/dev/null
  exec 7>&-
  rm -f "$work/window-id"
done

# The manual page renders cleanly and names every option and switch of --help.
page="$root/usr/share/man/man6/zorva-chess.6.gz"
[ "$(MANPATH="$root/usr/share/man" man -w zorva-chess 2>&1)" = "$page" ] &&
  pass "man zorva-chess finds the page in section 6" || fail "man -w: $(MANPATH="$root/usr/share/man" man -w zorva-chess 2>&1)"
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$work/page.txt")
[ -z "$warnings" ] && pass "the manual page renders without warnings" || fail "man: $warnings"
grep -q "zorva-chess $version" "$work/page.txt" && pass "the manual page carries version $version" ||
  fail "no version $version in the manual page"
missing=""
for option in $("$root/usr/bin/zorva-chess" --help | grep -oE '(^|[ ,])(--[a-z][a-z-]*|/[a-z])\b' | tr -d ' ,' | sort -u); do
  grep -qF -- "$option" "$work/page.txt" || missing="$missing $option"
done
[ -z "$missing" ] && pass "the manual page names every option of --help" ||
  fail "the manual page lacks:$missing"

# Removing leaves nothing of what was installed, nor its folders.
if dpkg --root="$root" -r zorva-chess >"$work/dpkg.log" 2>&1; then
  pass "dpkg -r removes it"
else
  fail "dpkg -r: $(cat "$work/dpkg.log")"
fi
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/*')
[ -z "$left" ] && pass "nothing of the $(wc -l <"$work/installed") installed paths is left" ||
  fail "left behind: $left"

finish
