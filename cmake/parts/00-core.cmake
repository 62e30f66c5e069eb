# Shared types: the growable array, maths, strings and tokens.
add_library(zorva_core INTERFACE)
target_include_directories(zorva_core INTERFACE ${CMAKE_SOURCE_DIR})
