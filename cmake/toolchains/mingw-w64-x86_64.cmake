# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads
# variant). Executables are linked statically (libgcc, libstdc++,
# winpthread), so they need only system DLLs. Tests run under Wine through
# scripts/wine-run.sh, which uses the Wine prefix set up by
# scripts/setup-windows.sh.
#
# ZORVA_WIN64_DEPS: the folder holding the cross-built libpng, libjpeg and
# GoogleTest (lib/, include/), searched like the mingw sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORVA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVA_MINGW_TRIPLE}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${ZORVA_MINGW_TRIPLE})
if(ZORVA_WIN64_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ZORVA_WIN64_DEPS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZORVA_WIN64_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static zlib (libz-mingw-w64-dev also ships an import library).
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh)
