# The OpenGL graphics hooks of the application object.
target_sources(zorva_app PRIVATE renderer/BaseAppGraphics.cpp)

zorva_test(gl_app_hooks_test
  SOURCES tests/renderer/GLAppHooksTest.cpp
  LIBS zorva_app
  DISPLAY)

zorva_test(gl_context_failure_test
  SOURCES tests/renderer/GLContextFailureTest.cpp
  LIBS zorva_app
  DISPLAY)
