# The chess scene: piece placement, animation and the orbiting light
# (API-neutral), then the application that draws them.
add_library(zorva_scene STATIC
  chess/PiecePlacement.cpp
  chess/OrbitingLight.cpp)
target_link_libraries(zorva_scene PUBLIC zorva_chess zorva_core)

zorva_test(chess_scene_test
  SOURCES tests/chess/PiecePlacementTest.cpp tests/chess/OrbitingLightTest.cpp
  LIBS zorva_scene)
