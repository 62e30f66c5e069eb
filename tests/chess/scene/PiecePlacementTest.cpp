// Piece placement and animation in a frame, without graphics.
#include <gtest/gtest.h>

#include <cmath>

#include "chess/scene/PiecePlacement.h"
#include "tests/chess/ChessTestBoard.h"

namespace {

// A game in Moving at stateTime for a move of the piece on (fromX, fromY).
void startMove(ChessGame& game, int fromX, int fromY, int toX, int toY, float duration, float stateTime)
{
    game.state = Moving;
    // The kind is read from the board, so the piece must stand on its starting square before this
    // is called.
    game.currentMove = makeMove(fromX, fromY, toX, toY, game.at(fromX, fromY).kind);
    game.stateDuration = duration;
    game.stateTime = stateTime;
}

PiecePlacement placed(const ChessGame& game, int x, int y)
{
    // The animation is worked out from the game's state and then handed to the placement of each
    // piece, moving or not.
    return placePiece(game, moveAnimation(game), x, y);
}

} // namespace

TEST(PiecePlacementTest, WaitingPiecesStandOnSquareCentres)
{
    ChessGame game;
    game.state = Waiting;
    game.stateDuration = 2;
    game.stateTime = 1.3f;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            if (game.at(x, y).kind == PIECE_EMPTY) continue;
            const PiecePlacement p = placed(game, x, y);
            // Squares are 48 units wide and the board is centred on the origin, so column 0 lies
            // at -3.5 * 48 = -168 and column 7 at 168.
            EXPECT_EQ(p.x, (x - 3.5f) * 48);
            EXPECT_EQ(p.z, (y - 3.5f) * 48);
            EXPECT_EQ(p.lift, 0.0f);
        }
    EXPECT_EQ(squareCentre(0), -168.0f);
    EXPECT_EQ(squareCentre(7), 168.0f);
}

TEST(PiecePlacementTest, EasedSlideAndKnightArc)
{
    ChessGame game;
    struct Case {
        float stateTime;
        float w;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
    // The slide eases in and out as 3t² - 2t³: a quarter of the time gives 0.1875 - 0.03125 =
    // 0.15625 of the way. From row 1, which is at -2.5 squares, that puts the pawn at z = -112.5.
    for (const Case& c : cases) {
        startMove(game, 4, 1, 4, 2, 1.0f, c.stateTime);
        const PiecePlacement p = placed(game, 4, 1);
        EXPECT_FLOAT_EQ(p.z, 48 * (-2.5f + c.w)) << c.stateTime;
        EXPECT_FLOAT_EQ(p.x, 24.0f);
        EXPECT_EQ(p.lift, 0.0f) << "a pawn slides flat";
    }

    // Knight b1-c3: an arc of 40 units at the middle of the move.
    const float jump = std::sqrt(5.0f);
    startMove(game, 1, 0, 2, 2, jump, jump / 2);
    PiecePlacement p = placed(game, 1, 0);
    EXPECT_FLOAT_EQ(p.lift, 40.0f);
    // Halfway between columns 1 and 2 is 1.5, and 1.5 - 3.5 gives -2 squares; row 1, halfway from
    // 0 to 2, gives -2.5.
    EXPECT_FLOAT_EQ(p.x, 48 * -2.0f);
    EXPECT_FLOAT_EQ(p.z, 48 * -2.5f);
    startMove(game, 1, 0, 2, 2, jump, jump / 4);
    // A quarter of the way in, 4t(1 - t) is 0.75, and the lift uses its square: 0.5625 * 40 = 22.5
    // units.
    EXPECT_FLOAT_EQ(placed(game, 1, 0).lift, 0.75f * 0.75f * 40.0f);

    // The other pieces do not move.
    p = placed(game, 0, 0);
    EXPECT_EQ(p.lift, 0.0f);
    EXPECT_EQ(p.x, -168.0f);
}

TEST(PiecePlacementTest, CaptureHopAndSink)
{
    ChessGame game;
    clearBoard(game);
    place(game, 0, 0, PIECE_ROOK, 0);
    place(game, 0, 3, PIECE_BISHOP, 1);
    const float bishop = pieceHeight[PIECE_BISHOP];
    // The hop follows the same squared curve as the knight's arc, but over the capture phase and
    // as high as the victim. In a 3 second move the phase starts at 1.4 and peaks at 2.2; at 2.6,
    // three quarters through, the attacker is at 0.5625 of the height. From the peak on, the
    // victim sinks by as much as the attacker comes down, so its top stays level with the
    // attacker's base.
    struct Case {
        float duration, stateTime;
        float attackerLift, victimLift;
    } cases[] = {
        // Three squares: the capture phase is the last 1.6 game seconds.
        {3.0f, 1.0f, 0.0f, 0.0f},
        {3.0f, 1.4f, 0.0f, 0.0f},
        {3.0f, 2.2f, bishop, 0.0f},
        {3.0f, 2.6f, 0.5625f * bishop, (0.5625f - 1.0f) * bishop},
        {3.0f, 3.0f, 0.0f, -bishop},
        // One square: the phase spans the whole move.
        {1.0f, 0.25f, 0.5625f * bishop, 0.0f},
        {1.0f, 0.5f, bishop, 0.0f},
        {1.0f, 0.75f, 0.5625f * bishop, (0.5625f - 1.0f) * bishop},
    };
    for (const Case& c : cases) {
        // The squares are the same in all cases. The duration alone tells the animation how long
        // the move is, so 1.0 stands for a move of one square.
        startMove(game, 0, 0, 0, 3, c.duration, c.stateTime);
        EXPECT_NEAR(placed(game, 0, 0).lift, c.attackerLift, 1e-4f) << c.duration << " " << c.stateTime;
        const PiecePlacement victim = placed(game, 0, 3);
        EXPECT_NEAR(victim.lift, c.victimLift, 1e-4f) << c.duration << " " << c.stateTime;
        // The victim only goes down; it is not pushed along with the slide.
        EXPECT_EQ(victim.z, squareCentre(3));
    }

    // A capturing knight hops onto its victim instead of arcing.
    place(game, 1, 1, PIECE_KNIGHT, 0);
    place(game, 2, 3, PIECE_PAWN, 1);
    // 0.8 before the end is the middle of the 1.6 second capture phase, where the knight is
    // exactly one pawn height up.
    startMove(game, 1, 1, 2, 3, std::sqrt(5.0f), std::sqrt(5.0f) - 0.8f);
    EXPECT_FLOAT_EQ(placed(game, 1, 1).lift, pieceHeight[PIECE_PAWN]);
}

TEST(PiecePlacementTest, RisingAndSinking)
{
    ChessGame game;
    game.state = Rising;
    game.stateDuration = 4;
    game.stateTime = 0;
    for (int kind = PIECE_PAWN; kind <= PIECE_KING; kind++) {
        // Picks a square of the opening position that holds this kind: the second row for the
        // pawn, the first row for the others.
        const int x = kind == PIECE_PAWN ? 0 : kind == PIECE_KNIGHT ? 1 : kind == PIECE_BISHOP ? 2
                    : kind == PIECE_ROOK ? 0 : kind == PIECE_QUEEN ? 3 : 4;
        const int y = kind == PIECE_PAWN ? 1 : 0;
        ASSERT_EQ(game.at(x, y).kind, kind);
        // Pieces start 3 % deeper than their own height, so that the top is below the board and
        // not level with it.
        EXPECT_FLOAT_EQ(placed(game, x, y).lift, -1.03f * pieceHeight[kind]);
    }
    game.stateTime = 2;
    // Rising is linear, without the easing of a slide: half the time leaves half the depth.
    EXPECT_FLOAT_EQ(placed(game, 4, 0).lift, -1.03f * 0.5f * pieceHeight[PIECE_KING]);
    game.stateTime = 4;
    EXPECT_FLOAT_EQ(placed(game, 4, 0).lift, 0.0f);

    game.state = Sinking;
    // The duration of 4 set above still applies. Sinking runs the rise backwards, from 0 down to
    // the same depth.
    game.stateTime = 0;
    EXPECT_FLOAT_EQ(placed(game, 4, 7).lift, 0.0f);
    game.stateTime = 4;
    EXPECT_FLOAT_EQ(placed(game, 4, 7).lift, -1.03f * pieceHeight[PIECE_KING]);
}

TEST(PiecePlacementTest, SidesFaceEachOther)
{
    const PiecePlacement p = {10.0f, -20.0f, 3.0f};
    const float side0[3][4] = {{0, 0, 1, 10}, {-1, 0, 0, -20}, {1, 3, 0, 0}};
    const float side1[3][4] = {{0, 0, -1, 10}, {1, 0, 0, -20}, {1, 3, 0, 0}};
    const PieceParameters a = placementParameters(0, p);
    const PieceParameters b = placementParameters(1, p);
    // The sides differ only in the signs of the two turning entries, which is a half turn about
    // the vertical. Position and lift must come out the same for both.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(a.local[i][j], side0[i][j]);
            EXPECT_EQ(b.local[i][j], side1[i][j]);
        }
    EXPECT_EQ(pieceMaterial[0][1][0], 0.4f);
    EXPECT_EQ(pieceMaterial[1][0][1], 0.4f);
    EXPECT_EQ(pieceMaterial[1][1][1], 0.7f);
}
