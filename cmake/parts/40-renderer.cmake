# Models, the API-neutral renderer and the OpenGL renderer.
zorva_test(model_test
  SOURCES tests/assets/ModelTest.cpp
  LIBS zorva_assets)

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

zorva_test(gl_extensions_test
  SOURCES tests/renderer/GLExtensionsTest.cpp
  LIBS zorva_renderer_gl)

zorva_benchmark(renderer_bench
  SOURCES bench/renderer/RendererBench.cpp
  LIBS zorva_renderer_gl)
