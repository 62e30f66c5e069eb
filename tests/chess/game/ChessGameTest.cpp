// Board, initial position and move generation.
#include <gtest/gtest.h>

#include "tests/chess/ChessTestBoard.h"

// Checks the rules side of the game without graphics: the starting position, move generation and
// the effect of a move. Most tests empty the board, place a few pieces, generate the moves of one
// side into a MoveList and compare counts, targets and sometimes order. Squares are (x, y), with
// side 0 starting on rows 0 and 1 and moving up, and side 1 on rows 6 and 7 moving down. The side
// is passed to generateMoves(), so these tests need not follow the turn. Generation only appends,
// so each check that counts moves needs a fresh list or has to add up the calls.
TEST(ChessBoard, InitialPosition)
{
    ChessGame game;
    const int backRank[8] = {PIECE_ROOK, PIECE_KNIGHT, PIECE_BISHOP, PIECE_QUEEN,
                             PIECE_KING, PIECE_BISHOP, PIECE_KNIGHT, PIECE_ROOK};
    for (int x = 0; x < 8; x++) {
        EXPECT_EQ(game.at(x, 0).kind, backRank[x]);
        EXPECT_EQ(game.at(x, 7).kind, backRank[x]);
        EXPECT_EQ(game.at(x, 1).kind, PIECE_PAWN);
        EXPECT_EQ(game.at(x, 6).kind, PIECE_PAWN);
        EXPECT_EQ(game.at(x, 0).side, 0);
        EXPECT_EQ(game.at(x, 1).side, 0);
        EXPECT_EQ(game.at(x, 6).side, 1);
        EXPECT_EQ(game.at(x, 7).side, 1);
        for (int y = 2; y < 6; y++) EXPECT_EQ(game.at(x, y).kind, PIECE_EMPTY);
    }
    EXPECT_EQ(game.countPieces(), 32);
    EXPECT_EQ(game.state, Rising);
    EXPECT_EQ(game.stateDuration, 4.0f);
    EXPECT_EQ(game.sideToMove, 1);
    EXPECT_EQ(game.lastUpdateTime, 0.0f);
    EXPECT_EQ(game.history.getCount(), 0);
}

TEST(ChessBoard, OpeningMovesInSquareOrder)
{
    ChessGame game;
    for (int side = 0; side < 2; side++) {
        MoveList moves;
        game.generateMoves(side, moves);
        // Eight pawns with two steps each give 16, and two knights with two free squares each give
        // 4.
        ASSERT_EQ(moves.getCount(), 20) << "side " << side;
        int pawnMoves = 0, knightMoves = 0;
        for (int i = 0; i < moves.getCount(); i++) {
            pawnMoves += moves[i].piece == PIECE_PAWN;
            knightMoves += moves[i].piece == PIECE_KNIGHT;
        }
        EXPECT_EQ(pawnMoves, 16);
        EXPECT_EQ(knightMoves, 4);
    }

    // Side 1: row 6 before row 7; single step, double step, then the next column;
    // knights try (1, 2), (1, -2), (-1, 2), (-1, -2), (2, 1), ...
    MoveList moves;
    game.generateMoves(1, moves);
    const int expected[][4] = {{0, 6, 0, 5}, {0, 6, 0, 4}, {1, 6, 1, 5}, {1, 6, 1, 4}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(moves[i].fromX, expected[i][0]);
        EXPECT_EQ(moves[i].fromY, expected[i][1]);
        EXPECT_EQ(moves[i].toX, expected[i][2]);
        EXPECT_EQ(moves[i].toY, expected[i][3]);
    }
    // The knight on (1, 7) tries (1, 2), which leaves the board, then (1, -2) to (2, 5). (-1, 2)
    // is off the board again and (-1, -2) reaches (0, 5). Its other jumps leave the board or land
    // on its own pawn.
    const int knights[][4] = {{1, 7, 2, 5}, {1, 7, 0, 5}, {6, 7, 7, 5}, {6, 7, 5, 5}};
    for (int i = 0; i < 4; i++) {
        // Row 6 is scanned first, so its 16 pawn moves fill indices 0 to 15 and the knights begin
        // at 16.
        const Move& m = moves[16 + i];
        EXPECT_EQ(m.piece, PIECE_KNIGHT);
        EXPECT_EQ(m.fromX, knights[i][0]);
        EXPECT_EQ(m.fromY, knights[i][1]);
        EXPECT_EQ(m.toX, knights[i][2]);
        EXPECT_EQ(m.toY, knights[i][3]);
    }
}

TEST(ChessBoard, GenerationAppendsWithoutClearing)
{
    ChessGame game;
    MoveList moves;
    game.generateMoves(1, moves);
    game.generateMoves(0, moves);
    EXPECT_EQ(moves.getCount(), 40);
    // The list starts with room for 32, as the next test shows, and 20 + 20 moves outgrow that
    // once.
    EXPECT_EQ(moves.getCapacity(), 64);
}

TEST(ChessBoard, MoveListRemoveAtKeepsOrder)
{
    MoveList moves;
    // An unused list has reserved nothing; the first add() brings the room for 32.
    EXPECT_EQ(moves.getCapacity(), 0);
    for (int i = 0; i < 4; i++) moves.add(makeMove(i, 0, i, 1, PIECE_PAWN));
    EXPECT_EQ(moves.getCapacity(), 32);
    // Later entries move down one place instead of the last one filling the gap: 0, 1, 2, 3
    // becomes 0, 2, 3.
    moves.removeAt(1);
    ASSERT_EQ(moves.getCount(), 3);
    EXPECT_EQ(moves[0].fromX, 0);
    EXPECT_EQ(moves[1].fromX, 2);
    EXPECT_EQ(moves[2].fromX, 3);
    // An index at or past the count changes nothing.
    moves.removeAt(3);
    // 40 lies past the capacity of 32 as well as past the count.
    moves.removeAt(40);
    ASSERT_EQ(moves.getCount(), 3);
    EXPECT_EQ(moves[2].fromX, 3);
}

TEST(ChessBoard, PawnSteps)
{
    struct Case {
        const char* name;
        int blockerY;  // -1: none
        int expectedMoves;
    } cases[] = {
        {"free", -1, 2},
        {"two ahead occupied", 3, 1},
        {"one ahead occupied", 2, 0},
    };
    // The pawn stands on its starting row at (4, 1). A blocker on row 3 stops only the double
    // step, while one on row 2 stops both, since a pawn cannot jump. The blocker is an enemy, so
    // the counts also show that a pawn does not capture straight ahead.
    for (const Case& c : cases) {
        ChessGame game;
        clearBoard(game);
        place(game, 4, 1, PIECE_PAWN, 0);
        if (c.blockerY >= 0) place(game, 4, c.blockerY, PIECE_PAWN, 1);
        MoveList moves;
        game.generateMoves(0, moves);
        EXPECT_EQ(moves.getCount(), c.expectedMoves) << c.name;
    }

    // Off the starting row only one step; side 1 moves down the board.
    ChessGame game;
    clearBoard(game);
    place(game, 4, 4, PIECE_PAWN, 1);
    MoveList moves;
    game.generateMoves(1, moves);
    ASSERT_EQ(moves.getCount(), 1);
    EXPECT_EQ(moves[0].toY, 3);
}

TEST(ChessBoard, PawnCapturesOnlyDiagonallyAndOnTheBoard)
{
    ChessGame game;
    clearBoard(game);
    // Pawns on columns 0 and 7 each have one diagonal off the board, at x = -1 and x = 8. Those
    // must yield no move and must not wrap round to the other edge.
    place(game, 0, 3, PIECE_PAWN, 0);
    place(game, 1, 4, PIECE_KNIGHT, 1);
    place(game, 7, 3, PIECE_PAWN, 0);
    place(game, 6, 4, PIECE_KNIGHT, 1);
    place(game, 7, 4, PIECE_ROOK, 1);  // straight ahead: blocks, not taken
    place(game, 4, 3, PIECE_PAWN, 0);
    place(game, 3, 4, PIECE_PAWN, 0);  // own piece diagonally: not taken
    MoveList moves;
    game.generateMoves(0, moves);
    EXPECT_TRUE(hasTarget(moves, 1, 4));
    EXPECT_TRUE(hasTarget(moves, 6, 4));
    EXPECT_FALSE(hasTarget(moves, 7, 4));
    EXPECT_FALSE(hasTarget(moves, 5, 4)) << "no diagonal step onto an empty square";
    for (int i = 0; i < moves.getCount(); i++) {
        const Move& m = moves[i];
        EXPECT_GE(m.toX, 0);
        EXPECT_LE(m.toX, 7);
        // An empty square still carries a side value, so the side means something only together
        // with a kind other than PIECE_EMPTY.
        EXPECT_FALSE(game.at(m.toX, m.toY).kind != PIECE_EMPTY && game.at(m.toX, m.toY).side == 0);
    }
}

TEST(ChessBoard, SlidersStopAtPiecesAndKingsMayBeTaken)
{
    ChessGame game;
    clearBoard(game);
    place(game, 0, 0, PIECE_ROOK, 0);
    place(game, 0, 3, PIECE_PAWN, 0);   // own piece: the rook stops in front
    place(game, 5, 0, PIECE_BISHOP, 1); // enemy: taken, nothing behind it
    MoveList moves;
    game.generateMoves(0, moves);
    int rookMoves = 0;
    for (int i = 0; i < moves.getCount(); i++)
        if (moves[i].piece == PIECE_ROOK) rookMoves++;
    EXPECT_EQ(rookMoves, 2 + 5);  // (0,1), (0,2); (1,0)..(5,0)
    EXPECT_TRUE(hasTarget(moves, 5, 0));
    EXPECT_FALSE(hasTarget(moves, 6, 0));
    EXPECT_FALSE(hasTarget(moves, 0, 3));

    // A king may step onto a defended piece, and can itself be captured.
    ChessGame kings;
    clearBoard(kings);
    place(kings, 4, 4, PIECE_KING, 0);
    place(kings, 4, 5, PIECE_PAWN, 1);
    place(kings, 3, 6, PIECE_PAWN, 1);  // defends (4, 5)
    place(kings, 5, 5, PIECE_QUEEN, 1);
    MoveList kingMoves;
    kings.generateMoves(0, kingMoves);
    // All eight neighbours count, two of them captures, even though the queen attacks some of
    // them: the generator does not look at check.
    EXPECT_EQ(kingMoves.getCount(), 8);
    EXPECT_TRUE(hasTarget(kingMoves, 4, 5));
    MoveList queenMoves;
    kings.generateMoves(1, queenMoves);
    EXPECT_TRUE(hasTarget(queenMoves, 4, 4));
}

TEST(ChessBoard, KnightJumpsInTableOrder)
{
    ChessGame game;
    clearBoard(game);
    place(game, 4, 4, PIECE_KNIGHT, 0);
    place(game, 5, 6, PIECE_PAWN, 0);  // (1, 2): own piece
    place(game, 5, 2, PIECE_PAWN, 1);  // (1, -2): capture
    MoveList moves;
    game.generateMoves(0, moves);
    const int pawnMoves = 1;  // (5, 6) -> (5, 7)
    // Seven of the eight jumps remain, as one lands on its own pawn. The knight's row 4 is scanned
    // before the pawn's row 6, so the knight's moves come first.
    ASSERT_EQ(moves.getCount(), 7 + pawnMoves);
    EXPECT_EQ(moves[0].toX, 5);
    EXPECT_EQ(moves[0].toY, 2);
    // (-1, 2) is next in the table and leads from (4, 4) to (3, 6).
    EXPECT_EQ(moves[1].toX, 3);
    EXPECT_EQ(moves[1].toY, 6);
}

TEST(ChessBoard, ApplyMovePromotesAndKeepsSide)
{
    ChessGame game;
    clearBoard(game);
    place(game, 2, 6, PIECE_PAWN, 0);
    place(game, 3, 7, PIECE_ROOK, 1);
    MoveList moves;
    game.generateMoves(0, moves);
    // The step to (2, 7) comes first and the capture on (3, 7) second; the other diagonal is
    // empty.
    ASSERT_EQ(moves.getCount(), 2);
    const Move capture = moves[1];
    EXPECT_EQ(capture.toX, 3);
    // The generated move still names a pawn. It becomes a queen only in applyMove(), when it
    // reaches the last row.
    EXPECT_EQ(capture.piece, PIECE_PAWN);

    game.applyMove(capture);
    EXPECT_EQ(game.at(3, 7).kind, PIECE_QUEEN);
    EXPECT_EQ(game.at(3, 7).side, 0);
    EXPECT_EQ(game.at(2, 6).kind, PIECE_EMPTY);
    // The captured rook is simply overwritten, which leaves the new queen alone on the board.
    EXPECT_EQ(game.countPieces(), 1);

    // Side 1 promotes on row 0; the emptied square keeps its side value.
    place(game, 6, 1, PIECE_PAWN, 1);
    // Built by hand, not generated: applyMove() carries it out directly, and row 0 is the last row
    // for side 1.
    game.applyMove(makeMove(6, 1, 6, 0, PIECE_PAWN));
    EXPECT_EQ(game.at(6, 0).kind, PIECE_QUEEN);
    EXPECT_EQ(game.at(6, 0).side, 1);
    EXPECT_EQ(game.at(6, 1).side, 1);
}
