# Sourced: startXServer first last [depth] [size] starts a private Xvfb of
# the given size (1024x768 unless told) and depth (24 bits unless told) on
# the first free display number in the range, exports DISPLAY, sets
# XSERVER_PID and waits until it answers. Returns 1 when there is no free
# number or the server does not answer.
startXServer() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number in $1..$2" >&2; return 1; }
  Xvfb "$display" -screen 0 "${4:-1024x768}x${3:-24}" -nolisten tcp +extension GLX +render >/dev/null 2>&1 &
  XSERVER_PID=$!
  export DISPLAY="$display"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no X server answers on $DISPLAY" >&2
  return 1
}
