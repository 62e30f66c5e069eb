# Sourced: startXServer first last [depth] [size] starts a private Xvfb
# (24 bits and 1024x768 unless told; XSERVER_ARGS adds to or overrides its
# arguments, e.g. "-screen 1 800x600x24" or "-extension GLX") on the first free display number in the range,
# exports DISPLAY, sets XSERVER_PID and waits until it answers. Returns 1
# when there is no free number or the server does not answer.
# The server does not reset when its last client leaves (-noreset): a program
# started just then could lose its connection while it is being set up, and
# find no display.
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
  local n
  for n in $(seq "$1" "$2"); do
    displayNumberFree "$n" || continue
    # Another script may take the same number at the same moment: the server
    # that loses finds the lock taken and ends, and the next number is tried.
    # The display is ours only when the lock names our server.
    Xvfb ":$n" -screen 0 "${4:-1024x768}x${3:-24}" -nolisten tcp -noreset +extension GLX +render ${XSERVER_ARGS:-} >/dev/null 2>&1 &
    XSERVER_PID=$!
    export DISPLAY=":$n"
    local _
    for _ in $(seq 1 100); do
      if ! kill -0 "$XSERVER_PID" 2>/dev/null; then wait "$XSERVER_PID" 2>/dev/null; break; fi
      if [ "$({ tr -d ' ' < "/tmp/.X$n-lock"; } 2>/dev/null)" = "$XSERVER_PID" ] && xdpyinfo >/dev/null 2>&1; then
        return 0
      fi
      sleep 0.1
    done
    if kill -0 "$XSERVER_PID" 2>/dev/null; then
      kill "$XSERVER_PID" 2>/dev/null
      echo "no X server answers on :$n" >&2
      return 1
    fi
  done
  echo "no free X display number in $1..$2" >&2
  return 1
}
