# Run-time data: the generator of models and textures, run at build time into the
# bin dir, and the program texts copied beside them.
add_library(zorva_datagen STATIC
  tools/datagen/Mesh.cpp
  tools/datagen/Lathe.cpp
  tools/datagen/Parts.cpp
  tools/datagen/Pieces.cpp
  tools/datagen/Staunton.cpp
  tools/datagen/Knight.cpp
  tools/datagen/Field.cpp
  tools/datagen/Simplify.cpp
  tools/datagen/ModelFile.cpp
)
target_include_directories(zorva_datagen PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(zorva-model-preview tests/data/ModelPreview.cpp)
target_link_libraries(zorva-model-preview PRIVATE zorva_datagen)
set_target_properties(zorva-model-preview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
