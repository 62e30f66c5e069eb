# zorva_test(NAME sources... LIBS libs... [LABELS labels...] [DISPLAY])
# One GoogleTest executable, registered with CTest as one test.
# DISPLAY marks a test that needs an X display (GL context or windows).
function(zorva_test name)
  cmake_parse_arguments(T "DISPLAY" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(labels ${T_LABELS})
  if(T_DISPLAY)
    list(APPEND labels display)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    ENVIRONMENT "ZORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZORVA_BIN_DIR=${ZORVA_BIN_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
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
# A shell script run against the built program on private X servers; alone,
# since it waits for windows and motion within fixed times.
function(zorva_end_to_end name)
  cmake_parse_arguments(E "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/${E_SCRIPT} ${E_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS display
    RUN_SERIAL TRUE
    TIMEOUT ${E_TIMEOUT}
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()
