# Model files (API-neutral).
add_library(zorva_model STATIC assets/Model.cpp)
target_include_directories(zorva_model PUBLIC ${CMAKE_SOURCE_DIR})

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

# The OpenGL renderer, the extension table and the SDL GL window pieces.
add_library(zorva_gl STATIC
  platform/GLContext.cpp
  renderer/GLExtensions.cpp
  renderer/OpenGLRenderer.cpp
  renderer/OpenGLTextures.cpp
  renderer/OpenGLPrograms.cpp
  renderer/FramebufferRenderTarget.cpp
  renderer/OpenGLModel.cpp)
target_link_libraries(zorva_gl PUBLIC zorva_renderer zorva_image zorva_model OpenGL::GL PkgConfig::SDL2)
if(TARGET OpenGL::GLX)
  target_link_libraries(zorva_gl PUBLIC OpenGL::GLX)
endif()

zorva_test(model_test
  SOURCES tests/assets/ModelTest.cpp
  LIBS zorva_model)

zorva_test(gl_state_test
  SOURCES tests/renderer/GLStateTest.cpp
  LIBS zorva_gl
  DISPLAY)

zorva_test(gl_texture_test
  SOURCES tests/renderer/GLTextureTest.cpp
  LIBS zorva_gl
  DISPLAY)

zorva_test(gl_draw_test
  SOURCES tests/renderer/GLDrawTest.cpp
  LIBS zorva_gl
  DISPLAY)

zorva_test(gl_extensions_test
  SOURCES tests/renderer/GLExtensionsTest.cpp
  LIBS zorva_gl)

zorva_benchmark(renderer_bench
  SOURCES bench/renderer/RendererBench.cpp
  LIBS zorva_gl)
