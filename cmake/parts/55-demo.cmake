# Demo recording and playback.
zorva_test(demo_test SOURCES tests/demo/DemoTest.cpp LIBS zorva_test_app)
zorva_benchmark(demo_load_bench SOURCES bench/demo/DemoLoadBench.cpp LIBS zorva_framework)
