# Models, the API-neutral renderer and the OpenGL renderer.
zorva_test(model_test
  SOURCES tests/assets/ModelTest.cpp
  LIBS zorva_assets)

zorva_test(anisotropy_test
  SOURCES tests/renderer/AnisotropyTest.cpp
  LIBS zorva_renderer)

zorva_test(renderer_order_test
  SOURCES tests/renderer/RendererOrderTest.cpp
  LIBS zorva_renderer)

zorva_test(gl_state_test
  SOURCES tests/renderer/GLStateTest.cpp
  LIBS zorva_renderer_gl
  DISPLAY)

zorva_test(gl_texture_test
  SOURCES tests/renderer/GLTextureTest.cpp
  LIBS zorva_renderer_gl
  DISPLAY)

zorva_test(gl_draw_test
  SOURCES tests/renderer/GLDrawTest.cpp
  LIBS zorva_renderer_gl
  DISPLAY)

zorva_test(gl_pixel_format_test
  SOURCES tests/renderer/PixelFormatTest.cpp
  LIBS zorva_renderer_gl
  DISPLAY)

zorva_test(gl_extensions_test
  SOURCES tests/renderer/GLExtensionsTest.cpp
  LIBS zorva_renderer_gl)

zorva_benchmark(renderer_bench
  SOURCES bench/renderer/RendererBench.cpp
  LIBS zorva_renderer_gl)

# A tool, not a test: sweeps the board texture with a chosen maximum
# anisotropy to grazing angles and reports a frame that never finishes.
add_executable(zorva-aniso-repro tools/aniso-repro/main.cpp)
target_include_directories(zorva-aniso-repro PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva-aniso-repro PRIVATE zorva_chess_app Threads::Threads)
set_target_properties(zorva-aniso-repro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
