#!/usr/bin/env bash
# End-to-end checks of the program's command line on Linux: --version,
# --help, an unknown option, --fps in a run by hand, and a hang-up ending
# that run as SIGTERM does.
# Usage: CommandLineEndToEnd.sh <zorva-chess> <the project's version>
set -uo pipefail

program="$(realpath "$1")"
version="$2"
source "$(dirname "$0")/../support/EndToEnd.sh"
requireTools Xvfb xdotool xdpyinfo convert import
desktop="$HOME/Desktop"
mkdir -p "$desktop"

"$program" --version >"$work/stdout" 2>"$work/stderr"
status=$?
if [ "$status" = 0 ] && [ "$(cat "$work/stdout")" = "zorva-chess $version" ] && [ ! -s "$work/stderr" ]; then
  pass "--version prints zorva-chess $version"
else
  fail "--version: status $status, said '$(cat "$work/stdout")' '$(cat "$work/stderr")'"
fi

"$program" --vresion >"$work/stdout" 2>"$work/stderr"
status=$?
if [ "$status" = 2 ] && [ ! -s "$work/stdout" ] && [ "$(head -1 "$work/stderr")" = 'zorva-chess: unknown option "--vresion"' ] &&
  grep -q '^usage: zorva-chess' "$work/stderr"; then
  pass "an unknown option is an error, with the help on standard error"
else
  fail "--vresion: status $status, said '$(cat "$work/stdout")' '$(cat "$work/stderr")'"
fi

"$program" --help >"$work/stdout" 2>"$work/stderr"
status=$?
missing=""
for part in "--version" "--fps" "F9" "Alt+Enter" "$settings" "$(dirname "$program")" "$HOME/.local/share/Zorva"; do
  grep -qF -- "$part" "$work/stdout" || missing="$missing '$part'"
done
if [ "$status" = 0 ] && [ -z "$missing" ]; then
  pass "--help names the options, the keys, the settings file and the folders"
else
  fail "--help: status $status, without$missing: $(cat "$work/stdout")"
fi

# --fps by hand: the counter in the top left corner, until Space hides it.
startPrivateXServer 361 420
cornerLit() {
  import -window root "$work/root.png" 2>/dev/null || return 1
  corner=$(brightness "$work/root.png" 90x45+10+10)
  [ "${corner:-0}" -gt 8 ]
}
"$program" --fps 2>"$work/stderr" &
app=$!
pids+=("$app")
if ! waitFor '[ -n "$(renderWindow)" ]' 20; then
  fail "no window: $(cat "$work/stderr")"
  exit 1
fi
if waitFor cornerLit 20; then
  pass "--fps shows the frame rate in a run by hand (corner $corner)"
else
  fail "no frame-rate text with --fps (corner $corner)"
fi
xdotool key space
waitFor '! cornerLit' 10 && pass "Space hides it (corner $corner)" || fail "Space left the corner at $corner"

# A hang-up ends the run by its loop, so its end writes the settings.
rm -f "$settings"
kill -HUP "$app"
waitFor '! alive "$app"' 10
wait "$app"
status=$?
if [ "$status" = 0 ] && [ -s "$settings" ]; then
  pass "SIGHUP ends the run cleanly and its settings are written"
else
  fail "SIGHUP: status $status, settings $(ls "$settings" 2>&1): $(cat "$work/stderr")"
fi

finish
