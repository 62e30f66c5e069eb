# Sourced after EndToEnd.sh: the real XScreenSaver daemon on $DISPLAY,
# configured to run only the hack "zorva-chess --root". It launches no hacks
# as root, so then it runs as nobody.

# startXScreenSaver bin: starts the daemon with bin first on its PATH and waits
# until it answers; its log is $work/xscreensaver.log. asSaver runs a command
# as the daemon's user on its display.
startXScreenSaver() {
  saver="$work/saver"
  saverDisplay="$DISPLAY"
  saverPath="$1:$PATH"
  mkdir -p "$saver"
  cat > "$saver/.xscreensaver" <<CONFIG
timeout:	0:30:00
lock:		False
splash:		False
fade:		False
unfade:		False
mode:		one
selected:	0
programs:	\\
  GL: "Zorva chess" zorva-chess --root \\n\\

CONFIG
  as=()
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$saver"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  asSaver xscreensaver -no-splash -verbose > "$work/xscreensaver.log" 2>&1 &
  pids+=("$!")
  waitFor 'asSaver xscreensaver-command -version >/dev/null 2>&1' 60 || fail "the XScreenSaver daemon did not start"
}
asSaver() {
  "${as[@]}" env HOME="$saver" XDG_CONFIG_HOME="$saver/.config" DISPLAY="$saverDisplay" LIBGL_ALWAYS_SOFTWARE=1 \
    PATH="$saverPath" "$@"
}
