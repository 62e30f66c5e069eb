# Sourced: startXServer first last [depth] [size] starts a private Xvfb
# (24 bits and 1024x768 unless told) on the first free display number in the range,
# exports DISPLAY, sets XSERVER_PID and waits until it answers. Returns 1
# when there is no free number or the server does not answer.
# A display number is free when no running server holds its lock: a server
# killed outright leaves its lock and socket behind, and the next server on
# that number replaces them.
displayNumberFree() {
  local pid
  [ -e "/tmp/.X$1-lock" ] || { [ ! -e "/tmp/.X11-unix/X$1" ]; return; }
  pid=$(tr -d ' ' < "/tmp/.X$1-lock" 2>/dev/null)
  [ -n "$pid" ] && [ ! -d "/proc/$pid" ]
}
startXServer() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    if displayNumberFree "$n"; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number in $1..$2" >&2; return 1; }
  Xvfb "$display" -screen 0 "${4:-1024x768}x${3:-24}" -nolisten tcp +extension GLX +render >/dev/null 2>&1 &
  XSERVER_PID=$!
  export DISPLAY="$display"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no X server answers on $DISPLAY" >&2
  return 1
}
