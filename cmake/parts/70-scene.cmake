# The chess scene: piece placement, animation and the orbiting light
# (API-neutral), then the application that draws them.
add_library(zorva_scene STATIC
  chess/PiecePlacement.cpp
  chess/OrbitingLight.cpp
  chess/RequiredExtensions.cpp)
target_link_libraries(zorva_scene PUBLIC zorva_chess zorva_core)

zorva_test(chess_scene_test
  SOURCES tests/chess/PiecePlacementTest.cpp tests/chess/OrbitingLightTest.cpp
  LIBS zorva_scene)

zorva_test(chess_extensions_test
  SOURCES tests/chess/RequiredExtensionsTest.cpp
  LIBS zorva_scene)

# The chess application on OpenGL, and the screensaver program built from it.
add_library(zorva_chessapp STATIC
  chess/ChessApp.cpp
  chess/ChessDraw.cpp)
target_link_libraries(zorva_chessapp PUBLIC zorva_scene zorva_app zorva_gl)
target_link_libraries(zorva-chess PRIVATE zorva_chessapp)

zorva_test(chess_scene_gl_test
  SOURCES tests/chess/ChessSceneTest.cpp
  LIBS zorva_chessapp
  DISPLAY)
add_dependencies(chess_scene_gl_test zorva_data)

# Frames of the real scene (run under a display with ZORVA_BIN_DIR set).
zorva_benchmark(chess_frame_bench
  SOURCES bench/ChessFrameBench.cpp
  LIBS zorva_chessapp)
