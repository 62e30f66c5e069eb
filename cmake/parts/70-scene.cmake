# The chess scene: piece placement, animation and the orbiting light
# (API-neutral), then the application that draws them.
zorva_test(chess_scene_test
  SOURCES tests/chess/PiecePlacementTest.cpp tests/chess/OrbitingLightTest.cpp
  LIBS zorva_chess_scene)

zorva_test(chess_extensions_test
  SOURCES tests/chess/RequiredExtensionsTest.cpp
  LIBS zorva_chess_scene)

zorva_test(chess_scene_gl_test
  SOURCES tests/chess/ChessSceneTest.cpp
  LIBS zorva_chess_app
  DISPLAY)
add_dependencies(chess_scene_gl_test zorva_data)

# Frames of the real scene (run under a display with ZORVA_BIN_DIR set).
zorva_benchmark(chess_frame_bench
  SOURCES bench/ChessFrameBench.cpp
  LIBS zorva_chess_app)

# Graphics restarts of the chess application in real windows.
zorva_test(chess_restart_test
  SOURCES tests/chess/ChessRestartTest.cpp
  LIBS zorva_chess_app
  DISPLAY)
add_dependencies(chess_restart_test zorva_data)
