#!/usr/bin/env bash
# Fails when a layer includes a folder it may not (one above it, or one
# beside it that it does not build on), when an SDL, ImGui, GLX, X11 or
# Win32 header appears outside the platform and view folders, when a
# platform's private header (platform/linux/, platform/win32/) is included
# outside the platform, the view folders and app/, or a GL header outside
# the folders that draw with GL.
#   scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each layer and the folders it may include, besides itself.
declare -A allowed=(
  [core]=""
  [chess/game]="core"
  [chess/scene]="chess/game core"
  [platform]="core"
  [assets]="platform core"
  [renderer]="assets platform core"
  [renderer/gl]="renderer assets platform core"
  [ui]="core"
  [ui/imgui]="ui platform core"
  [ui/win32]="ui platform core"
  [framework]="ui renderer renderer/gl assets platform core"
  [chess/app]="framework ui renderer renderer/gl assets platform chess/scene chess/game core"
  [app]="chess/app ui/imgui ui/win32 framework ui renderer renderer/gl assets platform chess/scene chess/game core"
)
# Folders whose own headers may name the window system and the toolkit.
system_layers=" platform ui/imgui ui/win32 "
# Folders that may include a platform's private headers.
private_users=" platform ui/imgui ui/win32 app "
# Folders that may include GL's headers.
gl_layers=" platform renderer/gl chess/app ui/imgui "

# The layer of a file: the longest listed folder that holds it.
layer_of() {
  local dir=${1%/*} best=""
  for l in "${!allowed[@]}"; do
    case "$dir/" in "$l/"*) [ ${#l} -gt ${#best} ] && best=$l ;; esac
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  [ -n "$from" ] || continue
  while IFS= read -r line; do
    header=${line#*\"}; header=${header%%\"*}
    [ -e "$header" ] || continue
    case "$header" in
      platform/linux/*|platform/win32/*)
        case "$private_users" in
          *" $from "*) ;;
          *) echo "$file: includes $header: a platform's private header outside platform/, the views and app/"
             status=1 ;;
        esac ;;
    esac
    to=$(layer_of "$header")
    [ -z "$to" ] || [ "$to" = "$from" ] && continue
    case " ${allowed[$from]} " in
      *" $to "*) ;;
      *) echo "$file: includes $header: $from may not include $to"; status=1 ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  case "$gl_layers" in
    *" $from "*) ;;
    *)
      if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]GL/' "$file" | sed "s|^|$file:|"; then
        echo "$file: GL header outside platform/, renderer/gl/, chess/app/ and ui/imgui/"
        status=1
      fi ;;
  esac
  case "$system_layers" in *" $from "*) continue ;; esac
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|imgui|GL/glx|X11/|windows\.h|wingdi\.h|GL/wgl)' "$file" \
      | sed "s|^|$file:|"; then
    echo "$file: window-system or toolkit header outside platform/ and the view folders"
    status=1
  fi
  if grep -nE '\b(SDL_[A-Za-z]+|ImGui[A-Z][A-Za-z]*Context|ImGuiLayer|ImFont|Display\*|HWND|HDC|HGLRC)\b' "$file" \
      | sed "s|^|$file:|"; then
    echo "$file: window-system or toolkit type outside platform/ and the view folders"
    status=1
  fi
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -vE '^(tests|bench|fuzz|tools|build)/')

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
