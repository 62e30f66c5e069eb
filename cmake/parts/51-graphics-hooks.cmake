# The OpenGL graphics hooks of the application object.
zorva_test(gl_app_hooks_test
  SOURCES tests/renderer/GLAppHooksTest.cpp
  LIBS zorva_test_app
  DISPLAY)

zorva_test(gl_context_failure_test
  SOURCES tests/renderer/GLContextFailureTest.cpp
  LIBS zorva_test_app
  DISPLAY)
