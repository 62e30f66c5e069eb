# The Windows build (mingw-w64, cmake/toolchains/mingw-w64-x86_64.cmake):
# the API-neutral libraries and their tests, run under Wine by ctest.
# The libraries it needs come from scripts/setup-windows.sh (ZORVA_WIN64_DEPS).
set(ZORVA_BENCHMARKS OFF)

find_package(GTest CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)

# windows.h (which GL/gl.h includes) without its rarely used parts and min/max macros.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

enable_testing()
include(cmake/Helpers.cmake)

foreach(layer core chess/game chess/scene platform assets renderer renderer/gl ui ui/win32 framework chess/app app)
  add_subdirectory(${layer})
endforeach()

include(cmake/parts/00-core.cmake)
include(cmake/parts/20-chess.cmake)
include(cmake/parts/30-image.cmake)

# The platform on Win32: the timer, the settings text, the registry, paths.
zorva_test(timer_test SOURCES tests/core/TimerTest.cpp LIBS zorva_platform)
zorva_test(settings_test
  SOURCES tests/settings/SettingsTextTest.cpp tests/settings/Win32RegistryKeyTest.cpp
  LIBS zorva_platform)
zorva_test(win32_platform_test SOURCES tests/platform/Win32PlatformTest.cpp LIBS zorva_platform)

# Needs ImageMagick, which Windows does not have.
set_tests_properties(image_interop_test PROPERTIES DISABLED TRUE)

# The framework's API-neutral parts (the console's test works on the
# settings file of Linux).
zorva_test(framework_test
  SOURCES tests/app/CommandLineTest.cpp tests/app/DisplayModeListTest.cpp tests/app/FrameRateTest.cpp
    tests/app/WindowGeometryTest.cpp
  LIBS zorva_framework)

zorva_test(model_test SOURCES tests/assets/ModelTest.cpp LIBS zorva_assets)
zorva_test(renderer_order_test SOURCES tests/renderer/RendererOrderTest.cpp LIBS zorva_renderer)
zorva_test(chess_scene_test SOURCES tests/chess/PiecePlacementTest.cpp tests/chess/OrbitingLightTest.cpp
  LIBS zorva_chess_scene)
zorva_test(chess_extensions_test SOURCES tests/chess/RequiredExtensionsTest.cpp LIBS zorva_chess_scene)

# Every executable needs only the DLLs of Windows itself.
get_property(zorva_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
set(zorva_executables)
foreach(target ${zorva_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    list(APPEND zorva_executables $<TARGET_FILE:${target}>)
  endif()
endforeach()
add_test(NAME windows_system_dlls_only
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-windows-dlls.sh ${zorva_executables})
