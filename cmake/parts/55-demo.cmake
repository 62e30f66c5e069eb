# Demo recording and playback, part of the application object.
if(TARGET zorva_app)
  target_sources(zorva_app PRIVATE framework/Demo.cpp)
  zorva_test(demo_test SOURCES tests/demo/DemoTest.cpp LIBS zorva_app)
endif()
