# Measuring tools run by hand (bench/measure.sh): frames of the real main
# loop with every GL call counted and timed, and the start-up time to the
# first presented frame. Not registered with CTest.
if(NOT ZORVA_BENCHMARKS OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR NOT TARGET zorva_chess_app)
  return()
endif()

# The core entry points of GL/gl.h, one GL_CORE_ENTRY(name) a line.
find_file(ZORVA_GL_HEADER GL/gl.h HINTS ${OPENGL_INCLUDE_DIR} REQUIRED)
file(STRINGS ${ZORVA_GL_HEADER} gl_declarations REGEX "^GLAPI .*GLAPIENTRY gl[A-Za-z0-9_]+ *\\(")
set(gl_entries "")
foreach(line IN LISTS gl_declarations)
  if(line MATCHES "GLAPIENTRY (gl[A-Za-z0-9_]+) *\\(")
    string(APPEND gl_entries "GL_CORE_ENTRY(${CMAKE_MATCH_1})\n")
  endif()
endforeach()
set(gl_entries_dir ${CMAKE_BINARY_DIR}/generated/bench)
file(CONFIGURE OUTPUT ${gl_entries_dir}/GLCoreEntries.h CONTENT "${gl_entries}")

# Beside the program and its data, as it changes to its own directory.
add_executable(zorva-frame-bench
  bench/frame/FrameBench.cpp
  bench/frame/FrameSamples.cpp
  bench/frame/GLCallHooks.cpp
  bench/frame/RedundantState.cpp
  bench/frame/StrippedFrame.cpp)
target_include_directories(zorva-frame-bench PRIVATE ${CMAKE_SOURCE_DIR} ${gl_entries_dir})
target_link_libraries(zorva-frame-bench PRIVATE zorva_chess_app ${CMAKE_DL_LIBS})
# The GL library stays loaded although the hooks satisfy every reference to it.
target_link_options(zorva-frame-bench PRIVATE "LINKER:--no-as-needed")
add_dependencies(zorva-frame-bench zorva_data)

# Start-up to the first presented frame of any program of the project.
add_library(zorva-first-frame MODULE bench/startup/FirstFrameShim.cpp)
target_link_libraries(zorva-first-frame PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(zorva-first-frame PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_executable(zorva-startup-bench bench/startup/StartupBench.cpp bench/frame/FrameSamples.cpp)
target_include_directories(zorva-startup-bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(zorva-startup-bench PRIVATE ZORVA_FIRST_FRAME_SHIM="$<TARGET_FILE:zorva-first-frame>")
add_dependencies(zorva-startup-bench zorva-first-frame)
