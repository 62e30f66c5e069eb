# The API-neutral renderer (no GL, no SDL).
add_library(zorva_renderer STATIC
  renderer/Renderer.cpp
  renderer/RendererPrograms.cpp
  renderer/RendererTextures.cpp)
target_include_directories(zorva_renderer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva_renderer PUBLIC zorva_image)

zorva_test(renderer_order_test
  SOURCES tests/renderer/RendererOrderTest.cpp
  LIBS zorva_renderer)
