#!/usr/bin/env bash
# The layer check on a platform's private headers: platform/linux/ and
# platform/win32/ are for platform/, the view folders and app/ (and the
# tests), never for the layers between. Each case is a source tree of one
# file that includes one header.
#   PrivateHeadersLayerTest.sh <source root>
set -euo pipefail
check="$1/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# file, header it includes, whether the check passes
cases=(
  "framework/Uses.cpp    platform/linux/Private.h fails"
  "chess/app/Uses.cpp    platform/win32/Private.h fails"
  "renderer/gl/Uses.cpp  platform/linux/Private.h fails"
  "ui/Uses.cpp           platform/win32/Private.h fails"
  "app/Uses.cpp          platform/linux/Private.h passes"
  "ui/imgui/Uses.cpp     platform/linux/Private.h passes"
  "ui/win32/Uses.cpp     platform/win32/Private.h passes"
  "platform/Uses.cpp     platform/linux/Private.h passes"
  "platform/win32/Uses.h platform/win32/Private.h passes"
  "tests/Uses.cpp        platform/linux/Private.h passes"
  "framework/Uses.cpp    platform/Public.h        passes"
)

failures=0
for entry in "${cases[@]}"; do
  read -r file header expected <<<"$entry"
  rm -rf "$tree/src"
  mkdir -p "$tree/src/platform/linux" "$tree/src/platform/win32" "$tree/src/${file%/*}"
  : >"$tree/src/platform/Public.h"
  : >"$tree/src/platform/linux/Private.h"
  : >"$tree/src/platform/win32/Private.h"
  printf '#include "%s"\n' "$header" >"$tree/src/$file"
  git -C "$tree/src" init -q
  if output=$(bash "$check" "$tree/src" 2>&1); then got=passes; else got=fails; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file including $header: the check $got, expected it $expected"
    echo "$output"
    failures=$((failures + 1))
  elif [ "$got" = fails ] && ! grep -q "^$file: includes $header: a platform's private header" <<<"$output"; then
    echo "FAIL: $file including $header: the check failed without naming it"
    echo "$output"
    failures=$((failures + 1))
  fi
done

[ $failures -eq 0 ] && echo "private headers: ${#cases[@]} cases as expected"
exit $((failures > 0))
