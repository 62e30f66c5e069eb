# Shared by the end-to-end scripts (sourced): tools, a work directory with
# its own HOME and settings, a private X server, results, and waiting on
# conditions, each within a bound. Callers add the pids of what they start
# to the array pids.

# requireTools tool...: fails the script when one is not installed.
requireTools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
}

work="$(mktemp -d)"
chmod 755 "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LIBGL_ALWAYS_SOFTWARE=1
# Nothing reaches the caller's display: every script starts its own.
unset DISPLAY WAYLAND_DISPLAY XSCREENSAVER_WINDOW
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
settings="$XDG_CONFIG_HOME/Zorva/settings.reg"
pids=()
servers=()
failures=0

cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  # Nothing they left behind may outlive the script: it would hold the
  # test's output open.
  pkill -KILL -f "$work/" 2>/dev/null
  for p in "${servers[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server for the script: startXServer first last [depth] [size] (see
# scripts/xserver.sh); the script fails when it does not answer.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"
startPrivateXServer() {
  startXServer "$@" || { echo "FAIL: no X server for the test"; exit 1; }
  servers+=("$XSERVER_PID")
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# The script's result.
finish() {
  echo "$failures failures"
  [ "$failures" = 0 ]
}

# waitFor condition seconds: waits for the command line in condition to succeed.
waitFor() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -le $deadline ]; do
    eval "$1" && return 0
    sleep 0.05
  done
  return 1
}

# A process that has ended (or is only a zombie) no longer runs.
alive() { case "$(ps -o stat= -p "$1" 2>/dev/null)" in "" | Z*) return 1 ;; esac; return 0; }
# The run a script's start() began, in $app: whether it still runs, waiting
# for its end within a bound (its status then in $status), and ending it.
running() { alive "$app"; }
ended() {
  waitFor '! running' "$1" || return 1
  wait "$app"
  status=$?
  app=""
  return 0
}
stop() { [ -n "${app:-}" ] && { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; app=""; }; }
# An image without a picture: its colours barely vary.
plain() { [ "$(convert "$1" -format '%[fx:int(255*standard_deviation)]' info: 2>/dev/null || echo 0)" -le 5 ]; }

# A stored value as the settings file has it (a dword in hex), and a number in that form.
stored() { grep -io "\"$1\"=dword:[0-9a-f]*" "$settings" 2>/dev/null | cut -d: -f2; }
hex() { printf '%08x' "$1"; }
# Whether the setting $1 holds the number $2.
holds() { [ "$(stored "$1")" = "$(hex "$2")" ]; }

# The id of the visible window named Render; the newest when there are several.
renderWindow() { xdotool search --onlyvisible --name '^Render$' 2>/dev/null | tail -1; }
# Whether a Render window other than $1 shows; its id in $window.
otherRenderWindow() {
  local id
  id=$(renderWindow)
  [ -n "$id" ] && [ "$id" != "$1" ] && window=$id
}
# pictureOf window file: the window's picture; fails when it cannot be taken
# (import without a window would wait for a click).
pictureOf() { [ -n "$1" ] && import -window "$1" "$2" 2>/dev/null; }
# Whether a picture file is whole: it decodes to the end.
whole() { [ "$(convert "$1" -format ok info: 2>/dev/null)" = ok ]; }
# drawsInto window file.png seconds: waits until the window shows a picture
# that changes from one look to the next (a window not drawn yet shows
# what lay below it), kept in file.png.
drawsInto() {
  local next=${2%.png}.next.png
  pictureOf "$1" "$2"
  waitFor "pictureOf '$1' '$next' && ! plain '$next' && differ '$2' '$next' || { mv -f '$next' '$2' 2>/dev/null; false; }" "$3" &&
    mv -f "$next" "$2"
}
# Mean brightness (0-255) of a region WxH+X+Y of an image.
brightness() { convert "$1" -crop "$2" +repage -colorspace gray -resize '1x1!' -format '%[fx:int(255*p{0,0}.r)]' info: 2>/dev/null; }
# Whether two pictures of one size differ in any pixel.
differ() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; [ $? = 1 ]; }
# movesIn window file.png seconds: waits until the window's picture differs
# from the one in file.png; the new one is kept in file.next.png.
movesIn() { waitFor "pictureOf '$1' '${2%.png}.next.png' && differ '$2' '${2%.png}.next.png'" "$3"; }
