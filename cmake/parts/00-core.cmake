# Shared types: the growable array, maths, strings and tokens; the timer.
add_library(zorva_core STATIC
  framework/Math.cpp
  ui/String.cpp
  ui/Tokenizer.cpp
  framework/Timer.cpp
)
target_include_directories(zorva_core PUBLIC ${CMAKE_SOURCE_DIR})

zorva_test(core_test
  SOURCES tests/core/MathTest.cpp tests/core/StringTest.cpp tests/core/TokenizerTest.cpp
    tests/core/TimerTest.cpp
  LIBS zorva_core)
