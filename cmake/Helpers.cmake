# zorva_test(NAME sources... LIBS libs... [LABELS labels...] [DISPLAY [DISPLAY_SIZE WxH]])
# One GoogleTest executable, registered with CTest as one test, its cases
# shuffled on every run and each started with fresh process-wide values.
# DISPLAY marks a test that needs an X display (GL context or windows): it
# runs on a private Xvfb of DISPLAY_SIZE (1024x768 unless told) and is
# labelled display; every other test runs without a display, labelled unit.
function(zorva_test name)
  cmake_parse_arguments(T "DISPLAY" "DISPLAY_SIZE" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/FreshProcessState.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} zorva_core GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(labels ${T_LABELS})
  if(T_DISPLAY)
    list(APPEND labels display)
    if(NOT T_DISPLAY_SIZE)
      set(T_DISPLAY_SIZE 1024x768)
    endif()
    add_test(NAME ${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/PrivateDisplay.sh ${T_DISPLAY_SIZE}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> --gtest_shuffle
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  else()
    list(APPEND labels unit)
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    ENVIRONMENT "ZORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZORVA_BIN_DIR=${ZORVA_BIN_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
endfunction()

# zorva_benchmark(NAME sources... LIBS libs...)
function(zorva_benchmark name)
  if(NOT ZORVA_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# zorva_end_to_end(NAME SCRIPT TIMEOUT seconds ARGS args...)
# A shell script run against the built program on X servers of its own,
# never the user's display; it waits on conditions, so it runs beside others.
function(zorva_end_to_end name)
  cmake_parse_arguments(E "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/${E_SCRIPT} ${E_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS "display;e2e"
    TIMEOUT ${E_TIMEOUT}
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()
