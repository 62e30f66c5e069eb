# Images: the container, processing, file readers and writers.
zorva_test(image_geometry_test SOURCES tests/assets/ImageGeometryTest.cpp LIBS zorva_assets)
zorva_test(image_processing_test SOURCES tests/assets/ImageProcessingTest.cpp LIBS zorva_assets)
zorva_test(image_writers_test SOURCES tests/assets/ImageWritersTest.cpp LIBS zorva_assets)
zorva_test(image_readers_test SOURCES tests/assets/ImageReadersTest.cpp LIBS zorva_assets PNG::PNG)
zorva_test(image_malformed_test SOURCES tests/assets/ImageMalformedTest.cpp LIBS zorva_assets)
zorva_test(image_interop_test SOURCES tests/assets/ImageInteropTest.cpp LIBS zorva_assets)
zorva_test(image_fuzz_corpus_test SOURCES tests/assets/FuzzCorpusTest.cpp fuzz/FuzzReaders.cpp LIBS zorva_assets)
zorva_benchmark(image_bench SOURCES bench/ImageBench.cpp LIBS zorva_assets)
