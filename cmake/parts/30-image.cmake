# Images: the container, processing, file readers and writers.
add_library(zorva_image STATIC
  assets/Image.cpp
  assets/ImageConvert.cpp
  assets/ImageDecompress.cpp
  assets/ImageFile.cpp
  assets/ImageJPEG.cpp
  assets/ImageLoad.cpp
  assets/ImageReadBMP.cpp
  assets/ImageReadDDS.cpp
  assets/ImageReadJPEG.cpp
  assets/ImageReadPCX.cpp
  assets/ImageReadPNG.cpp
  assets/ImageReadTGA.cpp
  assets/ImageSave.cpp
  assets/ImageWriteBMP.cpp
  assets/ImageWriteDDS.cpp
  assets/ImageWriteJPEG.cpp
  assets/ImageWritePCX.cpp
  assets/ImageWritePNG.cpp
  assets/ImageWriteTGA.cpp
  assets/ImageMipMaps.cpp
  assets/ImageResize.cpp
)
target_include_directories(zorva_image PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva_image PUBLIC zorva_core PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

zorva_test(image_geometry_test SOURCES tests/assets/ImageGeometryTest.cpp LIBS zorva_image)
zorva_test(image_processing_test SOURCES tests/assets/ImageProcessingTest.cpp LIBS zorva_image)
zorva_test(image_writers_test SOURCES tests/assets/ImageWritersTest.cpp LIBS zorva_image)
zorva_test(image_readers_test SOURCES tests/assets/ImageReadersTest.cpp LIBS zorva_image PNG::PNG)
zorva_test(image_malformed_test SOURCES tests/assets/ImageMalformedTest.cpp LIBS zorva_image)
zorva_test(image_interop_test SOURCES tests/assets/ImageInteropTest.cpp LIBS zorva_image)
zorva_test(image_fuzz_corpus_test SOURCES tests/assets/FuzzCorpusTest.cpp fuzz/FuzzReaders.cpp LIBS zorva_image)
zorva_benchmark(image_bench SOURCES bench/ImageBench.cpp LIBS zorva_image)
