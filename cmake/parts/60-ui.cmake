# User interface: the console interpreter (API-neutral), and the windowed
# interface of the main window.
zorva_test(console_test
  SOURCES tests/ui/ConsoleInterpreterTest.cpp
  LIBS zorva_framework)

zorva_test(ui_window_test
  SOURCES tests/ui/WindowCommandsTest.cpp tests/ui/ProcessCommandTest.cpp tests/ui/InterfaceInputTest.cpp
  LIBS zorva_test_app PkgConfig::SDL2 PkgConfig::IMGUI
  DISPLAY)

zorva_benchmark(ui_bench SOURCES bench/ui/InterfaceBench.cpp LIBS zorva_test_app)
if(TARGET ui_bench)
  target_include_directories(ui_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()

# The windowed program driven end to end; alone, since it clicks on the display.
add_test(NAME ui_e2e
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ui/ui_e2e.sh ${ZORVA_BIN_DIR} ${CMAKE_BINARY_DIR}/tests/ui_e2e)
set_tests_properties(ui_e2e PROPERTIES LABELS display RUN_SERIAL TRUE TIMEOUT 300
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# The program on a 1280 x 1024 screen, without a window manager and under
# openbox; alone, since it starts X servers and clicks on them.
add_test(NAME ui_screen_end_to_end
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ui/ScreenEndToEnd.sh $<TARGET_FILE:zorva-chess>
    ${CMAKE_BINARY_DIR}/tests/ui_screen_end_to_end)
set_tests_properties(ui_screen_end_to_end PROPERTIES LABELS display RUN_SERIAL TRUE TIMEOUT 600
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# The console typed into by xdotool faster than frames; alone, since it types on the display.
add_test(NAME ui_console_typing_end_to_end
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ui/ConsoleTypingEndToEnd.sh $<TARGET_FILE:zorva-chess>
    ${CMAKE_BINARY_DIR}/tests/ui_console_typing_end_to_end)
set_tests_properties(ui_console_typing_end_to_end PROPERTIES LABELS display RUN_SERIAL TRUE TIMEOUT 300
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
