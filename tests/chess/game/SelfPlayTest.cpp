// The headless driver: notation, invariant checks and whole games.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/chess/ChessTestBoard.h"
#include "tools/selfplay/SelfPlay.h"

TEST(SelfPlayTest, CoordinateNotation)
{
    // x becomes the letter and y + 1 the digit, so (6, 0) is g1. Only a pawn that reaches row 0 or
    // 7 gets the q; the rook on a8 does not.
    struct Case {
        Move move;
        const char* text;
    } cases[] = {
        {makeMove(0, 6, 0, 5, PIECE_PAWN), "a7a6"},
        {makeMove(6, 0, 5, 2, PIECE_KNIGHT), "g1f3"},
        {makeMove(4, 6, 4, 7, PIECE_PAWN), "e7e8q"},
        {makeMove(7, 1, 6, 0, PIECE_PAWN), "h2g1q"},
        {makeMove(0, 0, 0, 7, PIECE_ROOK), "a1a8"},
    };
    for (const Case& c : cases) {
        // Room for the five characters of a promotion and the closing zero.
        char text[6];
        formatMove(c.move, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(SelfPlayTest, InvariantViolationsAreFound)
{
    ChessGame game;
    Square before[64];
    std::memcpy(before, game.board, sizeof before);

    const Move pawnStep = makeMove(0, 1, 0, 2, PIECE_PAWN);
    game.applyMove(pawnStep);
    EXPECT_EQ(checkAppliedMove(before, game, pawnStep), "");

    // The snapshot is taken again so that the earlier pawn step does not count as a difference;
    // only the rook landing on its own knight is left.
    std::memcpy(before, game.board, sizeof before);
    const Move ontoOwn = makeMove(0, 0, 1, 0, PIECE_ROOK);
    game.applyMove(ontoOwn);
    EXPECT_NE(checkAppliedMove(before, game, ontoOwn), "");

    ChessGame pawns;
    clearBoard(pawns);
    std::memcpy(before, pawns.board, sizeof before);
    // The index is x + 8 * y, so this pawn stands on (3, 2) and the step to (3, 3) is accounted
    // for. The pawn on (4, 7) is not.
    before[3 + 8 * 2] = Square{PIECE_PAWN, 0};
    place(pawns, 3, 3, PIECE_PAWN, 0);
    place(pawns, 4, 7, PIECE_PAWN, 0);
    EXPECT_NE(checkAppliedMove(before, pawns, makeMove(3, 2, 3, 3, PIECE_PAWN)), "");

    ChessGame longHistory;
    std::memcpy(before, longHistory.board, sizeof before);
    // One entry more than the 21 moves the game keeps.
    for (int i = 0; i < 22; i++) longHistory.history.add(pawnStep);
    EXPECT_NE(checkAppliedMove(before, longHistory, makeMove(0, 6, 0, 5, PIECE_PAWN)), "");
}

TEST(SelfPlayTest, PlaysWholeCheckedGames)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The inner block ends the driver's life before the file is rewound and read.
        SelfPlay play(1, 1000, true, out);
        for (int g = 0; g < 3; g++) {
            GameResult result;
            play.playGame(result);
            EXPECT_NE(result.end, END_VIOLATION) << play.violation();
            EXPECT_GT(result.moves, 10);
            if (result.end == END_TWO_PIECES) {
                EXPECT_LE(result.piecesLeft, 2);
            }
        }
    }
    std::string text;
    std::rewind(out);
    // The character is held in an int so that EOF differs from every byte value.
    for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
    std::fclose(out);
    EXPECT_EQ(text.compare(0, 11, "   1. a7a6\n"), 0) << text;

    // A cap ends a game and the next one starts from the initial position.
    SelfPlay capped(5, 7, true, nullptr);
    GameResult result;
    capped.playGame(result);
    EXPECT_EQ(result.end, END_MOVE_CAP);
    // Passes count towards the cap as moves do.
    EXPECT_EQ(result.moves + result.passes, 7);
    EXPECT_EQ(capped.game.state, Rising);
    EXPECT_EQ(capped.game.countPieces(), 32);
}
