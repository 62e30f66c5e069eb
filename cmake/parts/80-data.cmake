# The run-time data's own checks (the data itself: cmake/datagen.cmake).
add_executable(zorva-model-preview tests/data/ModelPreview.cpp)
target_link_libraries(zorva-model-preview PRIVATE zorva_datagen)
set_target_properties(zorva-model-preview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

zorva_test(data_test
  SOURCES tests/data/ModelDataTest.cpp tests/data/TextureDataTest.cpp tests/data/CarveTest.cpp
    tests/data/Dxt1Test.cpp
  LIBS zorva_datagen zorva_assets)
add_dependencies(data_test zorva_data)

zorva_benchmark(board_texture_bench SOURCES bench/BoardTextureBench.cpp LIBS zorva_assets)
