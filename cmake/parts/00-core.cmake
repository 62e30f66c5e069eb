# Shared types: maths, strings and tokens; the timer.
zorva_test(core_test
  SOURCES tests/core/MathTest.cpp tests/core/StringTest.cpp tests/core/TokenizerTest.cpp
    tests/core/TimerTest.cpp
  LIBS zorva_core zorva_platform)
