# The headless driver of the self-playing game, and the game's tests.
add_library(zorva_selfplay STATIC tools/selfplay/SelfPlay.cpp)
target_link_libraries(zorva_selfplay PUBLIC zorva_chess_game)
target_include_directories(zorva_selfplay PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(chess-selfplay tools/selfplay/main.cpp)
target_link_libraries(chess-selfplay PRIVATE zorva_selfplay)

add_test(NAME chess_selfplay_soak COMMAND chess-selfplay --seed 7 --games 20 --max-moves 400 --check --quiet)

zorva_test(chess_game_test
  SOURCES tests/chess/ChessGameTest.cpp tests/chess/ChessPacingTest.cpp tests/chess/SelfPlayTest.cpp
    tests/chess/SelfPlaySignatureTest.cpp
  LIBS zorva_selfplay)

zorva_benchmark(chess_bench
  SOURCES bench/ChessBench.cpp
  LIBS zorva_selfplay)
