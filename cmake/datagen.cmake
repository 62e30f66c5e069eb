# The data generator of models and textures, run at build time into the bin
# dir, and the program texts copied beside them: the target zorva_data.
add_library(zorva_datagen STATIC
  tools/datagen/Mesh.cpp
  tools/datagen/Lathe.cpp
  tools/datagen/Parts.cpp
  tools/datagen/Staunton.cpp
  tools/datagen/Pieces.cpp
  tools/datagen/Knight.cpp
  tools/datagen/Field.cpp
  tools/datagen/Simplify.cpp
  tools/datagen/ModelFile.cpp
  tools/datagen/Noise.cpp
  tools/datagen/Picture.cpp
  tools/datagen/Dxt1.cpp
  tools/datagen/Board.cpp
  tools/datagen/Turbulence.cpp
  tools/datagen/Font.cpp
)
target_include_directories(zorva_datagen PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva_datagen PUBLIC zorva_assets Freetype::Freetype Threads::Threads)

add_executable(zorva-datagen tools/datagen/main.cpp)
target_link_libraries(zorva-datagen PRIVATE zorva_datagen)
set_target_properties(zorva-datagen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ZORVA_GENERATED_DATA
  ${ZORVA_BIN_DIR}/Models/Chess/Pawn.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Knight.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Bishop.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Rook.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Queen.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/King.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Pawn.coarse.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Knight.coarse.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Bishop.coarse.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Rook.coarse.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/Queen.coarse.zmdl
  ${ZORVA_BIN_DIR}/Models/Chess/King.coarse.zmdl
  ${ZORVA_BIN_DIR}/Textures/ChessBoard4.dds
  ${ZORVA_BIN_DIR}/Textures/Turb32.dds
  ${ZORVA_BIN_DIR}/Textures/font2.dds
)
add_custom_command(
  OUTPUT ${ZORVA_GENERATED_DATA}
  COMMAND zorva-datagen ${ZORVA_BIN_DIR}
  DEPENDS zorva-datagen
  COMMENT "Generating piece models and textures"
  VERBATIM)

# The hand-written program texts.
file(GLOB ZORVA_PROGRAM_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Chess/*)
set(ZORVA_COPIED_DATA)
foreach(text ${ZORVA_PROGRAM_TEXTS})
  get_filename_component(name ${text} NAME)
  add_custom_command(
    OUTPUT ${ZORVA_BIN_DIR}/Chess/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${text} ${ZORVA_BIN_DIR}/Chess/${name}
    DEPENDS ${text}
    VERBATIM)
  list(APPEND ZORVA_COPIED_DATA ${ZORVA_BIN_DIR}/Chess/${name})
endforeach()

add_custom_target(zorva_data ALL DEPENDS ${ZORVA_GENERATED_DATA} ${ZORVA_COPIED_DATA})
