# Shared types: maths, strings and tokens.
zorva_test(core_test
  SOURCES tests/core/MathTest.cpp tests/core/StringTest.cpp tests/core/TokenizerTest.cpp
  LIBS zorva_core)
