# Sourced by the Wine end-to-end scripts in place of EndToEnd.sh: the Windows
# build's environment (scripts/setup-windows.sh), the shared helpers, and a
# copy of the Wine prefix of the script's own, so that its registry and
# user folders are its own (the prefix links them to the real home folder).
env="${ZORVA_WIN64_CACHE:-$HOME/.cache/zorva-win64}/env.sh"
[ -f "$env" ] || { echo "FAIL: $env is missing (scripts/setup-windows.sh)"; exit 1; }
source "$env"
cachedPrefix="$WINEPREFIX"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEnd.sh"
export WINEPREFIX="$work/prefix"
cp -a "$cachedPrefix" "$WINEPREFIX" || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
trap 'wineserver -k 2>/dev/null; cleanup' EXIT
