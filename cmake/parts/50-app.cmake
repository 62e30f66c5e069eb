# The application framework: API-neutral pieces (command line, display-mode
# list, window arithmetic, frame-rate counter, paths), then the application
# object and the main window on a real display, and the program end to end.
zorva_test(framework_test
  SOURCES tests/app/CommandLineTest.cpp tests/app/DisplayModeListTest.cpp tests/app/FrameRateTest.cpp
    tests/app/WindowGeometryTest.cpp tests/app/DataFileReportTest.cpp tests/app/FramePacerTest.cpp
    tests/app/PathsTest.cpp
  LIBS zorva_framework)

# The stored preferences, read from a real settings file.
zorva_test(stored_values_test SOURCES tests/settings/StoredValuesTest.cpp LIBS zorva_framework)

# What the tests of the application object link: the framework and the
# windowed interface's views.
add_library(zorva_test_app INTERFACE)
target_link_libraries(zorva_test_app INTERFACE zorva_framework zorva_ui_imgui)

zorva_test(app_test
  SOURCES tests/app/CameraInputTest.cpp tests/app/AppLifecycleTest.cpp tests/app/DisplayNameTest.cpp
  LIBS zorva_test_app)

zorva_test(session_end_test
  SOURCES tests/app/SessionEndTest.cpp tests/app/TestHostWindow.cpp
  LIBS zorva_test_app X11::X11
  DISPLAY)

zorva_test(input_test
  SOURCES tests/app/InputDeliveryTest.cpp
  LIBS zorva_test_app PkgConfig::SDL2 X11::X11 ${CMAKE_DL_LIBS}
  DISPLAY)

zorva_test(window_test
  SOURCES tests/app/MainWindowTest.cpp
  LIBS zorva_test_app PkgConfig::SDL2 X11::X11
  DISPLAY)

# The program itself on a private X server, driven with xdotool.
zorva_end_to_end(app_end_to_end SCRIPT tests/app/EndToEnd.sh TIMEOUT 600 ARGS $<TARGET_FILE:zorva-chess>)

zorva_benchmark(app_frame_bench SOURCES bench/app/AppFrameBench.cpp LIBS zorva_test_app)
# The chess application (cmake/parts/70-scene.cmake) from beside the data it loads.
zorva_benchmark(app_startup_bench SOURCES bench/app/AppStartupBench.cpp LIBS zorva_chess_app)
if(TARGET app_startup_bench)
  set_target_properties(app_startup_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZORVA_BIN_DIR})
endif()

zorva_test(overlay_test
  SOURCES tests/app/OverlayTest.cpp
  LIBS zorva_test_app
  DISPLAY)

# Hack mode under a private X server: a window of the test's own, the
# installed program, and the real XScreenSaver daemon running it.
add_executable(host-window-helper tests/app/HostWindowHelper.cpp)
target_link_libraries(host-window-helper PRIVATE X11::X11 OpenGL::GL)
set_target_properties(host-window-helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
zorva_end_to_end(app_hack_end_to_end SCRIPT tests/app/HackEndToEnd.sh TIMEOUT 600
  ARGS $<TARGET_FILE:zorva-chess> $<TARGET_FILE:host-window-helper> ${CMAKE_BINARY_DIR})

# The X server going away under the program, in each mode.
zorva_end_to_end(app_display_loss_end_to_end SCRIPT tests/app/DisplayLossEndToEnd.sh TIMEOUT 300
  ARGS $<TARGET_FILE:zorva-chess> $<TARGET_FILE:host-window-helper>)

# Servers as users have them: two screens, one without OpenGL, a GL driver
# that cannot be loaded; and data files taken away.
zorva_end_to_end(app_multi_screen_end_to_end SCRIPT tests/app/MultiScreenEndToEnd.sh TIMEOUT 600
  ARGS $<TARGET_FILE:zorva-chess> $<TARGET_FILE:host-window-helper>)

# The command line of the real program: --version, --help, errors, --fps by hand.
zorva_end_to_end(app_command_line_end_to_end SCRIPT tests/app/CommandLineEndToEnd.sh TIMEOUT 300
  ARGS $<TARGET_FILE:zorva-chess> ${PROJECT_VERSION})
