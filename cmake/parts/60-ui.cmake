# User interface: the console interpreter, the menu model and the key table
# (API-neutral), and the windowed interface on Dear ImGui in the application.
add_library(zorva_console STATIC
  ui/ConsoleInterpreter.cpp
  ui/Menu.cpp
  ui/KeyNameTable.cpp
)
target_link_libraries(zorva_console PUBLIC zorva_core zorva_settings)

zorva_test(console_test
  SOURCES tests/ui/ConsoleInterpreterTest.cpp
  LIBS zorva_console)

# The maker's contact details shown by the About box; the web address also
# in the screensaver's information box.
set(ZORVA_CONTACT_EMAIL "zorva@example.org" CACHE STRING "E-mail address in the About box")
set(ZORVA_CONTACT_IM "ICQ 123456789" CACHE STRING "Instant-messaging number in the About box")
set(ZORVA_CONTACT_WEB "https://zorva.example.org/" CACHE STRING "Web address in the About box and the information box")

if(TARGET zorva_app)
  target_sources(zorva_app PRIVATE
    ui/ConsoleView.cpp
    ui/ControlsDialog.cpp
    ui/MainMenu.cpp
    ui/MenuCommands.cpp
    ui/UserInterface.cpp
    framework/ProcessCommand.cpp
    platform/ImGuiLayer.cpp
    platform/ImGuiGLState.cpp
    platform/ImGuiUserInterface.cpp
    platform/ImGuiMenuBar.cpp
    platform/ImGuiConsole.cpp
    platform/ImGuiDialogs.cpp
  )
  set_source_files_properties(ui/UserInterface.cpp PROPERTIES COMPILE_DEFINITIONS
    "ZORVA_CONTACT_EMAIL=\"${ZORVA_CONTACT_EMAIL}\";ZORVA_CONTACT_IM=\"${ZORVA_CONTACT_IM}\"")
  target_compile_definitions(zorva_app PRIVATE "ZORVA_CONTACT_WEB=\"${ZORVA_CONTACT_WEB}\"")
  target_link_libraries(zorva_app PUBLIC zorva_console)

  zorva_test(ui_window_test
    SOURCES tests/ui/WindowCommandsTest.cpp tests/ui/ProcessCommandTest.cpp
    LIBS zorva_app
    DISPLAY)

  zorva_benchmark(ui_bench SOURCES bench/ui/InterfaceBench.cpp LIBS zorva_app)
  if(TARGET ui_bench)
    target_include_directories(ui_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endif()

  # The windowed program driven end to end; alone, since it clicks on the display.
  add_test(NAME ui_e2e
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ui/ui_e2e.sh ${ZORVA_BIN_DIR} ${CMAKE_BINARY_DIR}/tests/ui_e2e)
  set_tests_properties(ui_e2e PROPERTIES LABELS display RUN_SERIAL TRUE TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()
