#!/usr/bin/env bash
# Fails when a Windows executable imports a DLL that is not part of Windows
# itself (a C++ runtime, zlib, libpng, ...): everything else is linked in.
set -euo pipefail
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comctl32|comdlg32|opengl32|glu32|winmm|ws2_32|msvcrt|ucrtbase|shlwapi|version|imm32|dwmapi|uxtheme|bcrypt|secur32|rpcrt4|api-ms-win-.*)\.dll$'
status=0
for exe in "$@"; do
  dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')"
  [ -n "$dlls" ] || { echo "$exe: no imports found" >&2; status=1; continue; }
  while read -r dll; do
    if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -qE "$system"; then
      echo "$exe: imports $dll" >&2
      status=1
    fi
  done <<<"$dlls"
  echo "$(basename "$exe"): $(echo $dlls)"
done
exit $status
