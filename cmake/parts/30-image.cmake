# Images: the container, processing, file readers and writers.
add_library(zorva_image STATIC
  assets/Image.cpp
  assets/ImageConvert.cpp
  assets/ImageDecompress.cpp
  assets/ImageMipMaps.cpp
  assets/ImageResize.cpp
)
target_include_directories(zorva_image PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva_image PUBLIC zorva_core PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

zorva_test(image_geometry_test SOURCES tests/assets/ImageGeometryTest.cpp LIBS zorva_image)
zorva_test(image_processing_test SOURCES tests/assets/ImageProcessingTest.cpp LIBS zorva_image)
