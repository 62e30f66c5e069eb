# Demo recording and playback.
zorva_test(demo_test SOURCES tests/demo/DemoTest.cpp LIBS zorva_test_app)
