// Move scoring, sorting, choice and the pacing state machine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/chess/ChessTestBoard.h"

namespace {

// A seed whose first draw satisfies the predicate.
template <typename Predicate>
uint32_t findSeed(Predicate wanted)
{
    // Seeds are tried upward from 0, so a predicate always gets the same seed. Nothing bounds the
    // search: a predicate that no 15-bit value meets would loop for ever.
    for (uint32_t seed = 0;; seed++) {
        ChessRandom random;
        random.seed(seed);
        if (wanted(random.next())) return seed;
    }
}

// The second draw after the current state of a generator.
int secondDraw(ChessRandom random)
{
    // The generator is a copy, so the caller's own sequence does not advance. The first draw is
    // thrown away because chooseMove spends it on deciding which moves take part; the second one
    // picks among them.
    random.next();
    return random.next();
}

// The tag goes into the x coordinates so that a test can recognise the move by fromX after
// sorting. Piece 0 takes nothing off the score, which leaves it equal to the gain.
Move scoredMove(int tag, int gain)
{
    Move move = makeMove(tag, 0, tag, 1, 0);
    move.gain = gain;
    return move;
}

// A board in Waiting that is due for its next move at time `now`.
void makeDue(ChessGame& game, int side)
{
    // The game clock runs at twice real time, so with the last update at 0 the 2 game seconds are
    // over for any `now` above 1.0.
    game.state = Waiting;
    game.sideToMove = side;
    game.stateDuration = 2;
    game.lastUpdateTime = 0;
}

} // namespace

TEST(ChessRandomTest, FifteenBitValuesRepeatForASeed)
{
    ChessRandom a, b;
    a.seed(12345);
    b.seed(12345);
    int seenHigh = 0;
    for (int i = 0; i < 10000; i++) {
        const int value = a.next();
        ASSERT_EQ(value, b.next());
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        seenHigh += value >= 16384;
    }
    // About half of the 10000 draws, 5000, should fall in the upper half of the range. The
    // standard deviation is 50, so these bounds catch a skewed generator and not bad luck.
    EXPECT_GT(seenHigh, 4500);
    EXPECT_LT(seenHigh, 5500);
}

TEST(ChessScoring, OpeningScoresAndThreatSums)
{
    ChessGame game;
    MoveList moves;
    game.generateMoves(1, moves);
    // No opening move captures, repeats or changes a threat, so the piece number subtracted from
    // the score is all that remains: 1 for a pawn, 2 for a knight.
    game.scoreMoves(moves);
    for (int i = 0; i < moves.getCount(); i++)
        EXPECT_EQ(ChessGame::moveScore(moves[i]), moves[i].piece == PIECE_PAWN ? -1 : -2) << i;
    EXPECT_EQ(game.countPieces(), 32) << "trial moves restore the board";

    ChessGame small;
    clearBoard(small);
    place(small, 0, 0, PIECE_KNIGHT, 0);
    place(small, 1, 2, PIECE_PAWN, 1);
    place(small, 1, 1, PIECE_KING, 1);
    // The tables are indexed by the piece under attack, then by the attacker. The knight in the
    // corner reaches only (1, 2), where the pawn stands, and the empty (2, 1); the king next to it
    // is out of its reach.
    EXPECT_EQ(small.threatSum(0, threatTable), threatTable[PIECE_PAWN][PIECE_KNIGHT]);
    EXPECT_EQ(small.threatSum(0, attackTable), attackTable[PIECE_PAWN][PIECE_KNIGHT]);
    // Only the king reaches the knight; steps onto empty squares count nothing.
    EXPECT_EQ(small.threatSum(1, attackTable), attackTable[PIECE_KNIGHT][PIECE_KING]);
    // The same king-on-knight pair read through the other table, as a literal, so that a changed
    // table entry shows here.
    EXPECT_EQ(small.threatSum(1, threatTable), 7);
}

TEST(ChessScoring, GainRepeatsAndPromotion)
{
    ChessGame game;
    clearBoard(game);
    // The pawn is one step from the last row, with a rook diagonally ahead. One position thus
    // gives both a plain promotion and a promotion with capture.
    place(game, 2, 6, PIECE_PAWN, 0);
    place(game, 3, 7, PIECE_ROOK, 1);
    place(game, 7, 7, PIECE_KING, 1);
    place(game, 0, 0, PIECE_KING, 0);
    game.sideToMove = 0;
    const Move step = makeMove(0, 0, 1, 0, PIECE_KING);
    game.history.add(step);
    game.history.add(makeMove(0, 0, 1, 0, PIECE_QUEEN));  // another piece: no repeat
    game.history.add(step);

    MoveList moves;
    moves.add(makeMove(2, 6, 2, 7, PIECE_PAWN));
    moves.add(makeMove(2, 6, 3, 7, PIECE_PAWN));
    moves.add(step);
    // The records are filled in place and not sorted, so indexes 0 to 2 still name the moves in
    // the order they were added.
    game.scoreMoves(moves);
    EXPECT_EQ(moves[0].gain, 16);
    // The two gains add up: 10 for the captured rook and 16 for the promotion.
    EXPECT_EQ(moves[1].gain, 10 + 16);
    EXPECT_EQ(moves[2].gain, 0);
    EXPECT_EQ(moves[0].repeats, 0);
    // Both king steps in the history match. The queen entry between them has the same squares but
    // another piece, so the count is 2 and not 3.
    EXPECT_EQ(moves[2].repeats, 2);
    EXPECT_EQ(game.at(2, 6).kind, PIECE_PAWN) << "the promoted pawn is put back";
    EXPECT_EQ(game.at(3, 7).kind, PIECE_ROOK);

    // The before sums are those of the board before the trial move.
    EXPECT_EQ(moves[2].threatBefore, game.threatSum(1, threatTable));
    EXPECT_EQ(moves[2].attackBefore, game.threatSum(0, attackTable));
    const Move& m = moves[2];
    // A fall in the opponent's threats and a rise in the mover's own attacks both raise the score.
    // The 2 repeats and the piece number are taken off, so a repeated move or a move by a
    // higher-numbered piece needs more to win.
    EXPECT_EQ(ChessGame::moveScore(m), m.gain + m.threatBefore - m.threatAfter + m.attackAfter - m.attackBefore - 2 - PIECE_KING);
}

TEST(ChessScoring, QuicksortOrderAmongEqualScores)
{
    // Scores 1, 3a, 3b, 2 sort to 3b, 3a, 2, 1 with the partition as written.
    MoveList moves;
    moves.add(scoredMove(0, 1));
    moves.add(scoredMove(1, 3));
    moves.add(scoredMove(2, 3));
    moves.add(scoredMove(3, 2));
    ChessGame::sortMoves(moves);
    // Tag 2 comes before tag 1 although both score 3 and tag 1 was added first. A stable sort
    // would fail here, and could change which of several tied moves a seeded game plays.
    const int order[] = {2, 1, 3, 0};
    for (int i = 0; i < 4; i++) EXPECT_EQ(moves[i].fromX, order[i]) << i;

    // A best move generated first stays first.
    MoveList ties;
    // Even tags score 5 and odd ones 0, so tags 0, 2 and 4 tie for the best place.
    for (int i = 0; i < 6; i++) ties.add(scoredMove(i, i % 2 ? 0 : 5));
    ChessGame::sortMoves(ties);
    EXPECT_EQ(ties[0].fromX, 0);
    for (int i = 1; i < 6; i++) EXPECT_GE(ChessGame::moveScore(ties[i - 1]), ChessGame::moveScore(ties[i]));

    MoveList empty;
    // With no records there is no pivot to take, so the sort has to return before it reads one.
    ChessGame::sortMoves(empty);
    EXPECT_EQ(empty.getCount(), 0);
}

TEST(ChessChoice, BiasedRandomChoice)
{
    // The first draw r decides how many of the best moves take part. With a negative best score it
    // is one move, unless r is 0, which lets in all that tie; with a zero best the ties take part
    // at once. With a positive best, r sets a share t of that score as the bar: near 0.17 the bar
    // is about 17 of 100, so 100, 99 and 50 pass and 10 does not.
    struct Case {
        const char* name;
        int gains[4];
        bool (*firstDraw)(int);
        int candidates;  // records that take part
    } cases[] = {
        {"negative best, r > 0", {-1, -1, -1, -2}, [](int r) { return r > 0; }, 1},
        {"negative best, r = 0", {-1, -1, -1, -2}, [](int r) { return r == 0; }, 3},
        {"zero best", {0, 0, 0, -1}, [](int r) { return r > 0; }, 3},
        {"positive best, t near 1", {100, 99, 50, 10}, [](int r) { return r > 100 && r < 16384; }, 1},
        {"positive best, exact tie", {100, 100, 99, 10}, [](int r) { return r > 100 && r < 16384; }, 2},
        {"positive best, t near 0.17", {100, 99, 50, 10}, [](int r) { return r >= 32000; }, 3},
    };
    for (const Case& c : cases) {
        MoveList moves;
        for (int i = 0; i < 4; i++) moves.add(scoredMove(i, c.gains[i]));
        ChessGame game;
        game.seedRandom(findSeed(c.firstDraw));
        // This must come before chooseMove, which advances game.random. Gains are listed best
        // first, so the candidates are indexes 0 up to the count and the remainder is the index
        // itself.
        const int expected = secondDraw(game.random) % c.candidates;
        EXPECT_EQ(game.chooseMove(moves), expected) << c.name;
    }

    // Both numbers are drawn even for a single move.
    MoveList one;
    one.add(scoredMove(0, 5));
    ChessGame game;
    game.seedRandom(9);
    ChessRandom probe = game.random;
    EXPECT_EQ(game.chooseMove(one), 0);
    probe.next();
    probe.next();
    // Equal third draws show that exactly two were used. A shortcut for a single move would shift
    // all later choices of a seeded game.
    EXPECT_EQ(game.random.next(), probe.next());
}

TEST(ChessPacing, FirstMoveOfAGame)
{
    ChessGame game;
    // The best opening score is -1, so a first draw above 0 leaves only the first move in the
    // sorted list and makes the outcome certain.
    game.seedRandom(findSeed([](int r) { return r > 0; }));
    // 2.0 real seconds are exactly 4 game seconds, and a state ends only when its duration is
    // exceeded. The next call, at 4.02, passes it.
    game.update(2.0f);
    EXPECT_EQ(game.state, Rising) << "4 game seconds are not over at 2 real seconds";
    game.update(2.01f);
    EXPECT_EQ(game.state, Waiting);
    EXPECT_EQ(game.stateDuration, 2.0f);
    // The wait counts from the update that started it: 3.02 - 2.01 is 1.01 real seconds, or 2.02
    // game seconds, just over 2.
    game.update(3.02f);
    ASSERT_EQ(game.state, Moving);
    EXPECT_EQ(game.currentMove.fromX, 0);
    EXPECT_EQ(game.currentMove.fromY, 6);
    EXPECT_EQ(game.currentMove.toX, 0);
    EXPECT_EQ(game.currentMove.toY, 5);
    EXPECT_EQ(game.stateDuration, 1.0f);
    // The turn passes to the other side when a move is chosen, not when it lands, so side 0 is
    // already next while side 1's pawn slides.
    EXPECT_EQ(game.sideToMove, 0);
    EXPECT_EQ(game.lastUpdateTime, 3.02f);
    EXPECT_EQ(game.stateTime, 0.0f);

    // r = 0 lets every pawn move take part.
    ChessGame lucky;
    lucky.seedRandom(findSeed([](int r) { return r == 0; }));
    // Eight pawns with a single and a double step each give 16 tied moves, ordered by file. A pick
    // of 5 means file 2 and the double step, from row 6 to row 4.
    const int pick = secondDraw(lucky.random) % 16;
    lucky.update(2.01f);
    lucky.update(3.02f);
    EXPECT_EQ(lucky.currentMove.fromX, pick / 2);
    EXPECT_EQ(lucky.currentMove.toY, 5 - pick % 2);
}

TEST(ChessPacing, UpdateBeforeTheEndChangesOnlyStateTime)
{
    ChessGame game;
    game.update(2.01f);
    ASSERT_EQ(game.state, Waiting);
    // Waiting lasts 2 game seconds from 2.01: stateTime reaches exactly 2 at 3.01.
    game.lastUpdateTime = 1.0f;
    // The one field the update may change is saved here and put back before the comparison. The
    // bytes of the whole object can then be compared, without a list of fields to keep up to date.
    const float stateTime = game.stateTime;
    unsigned char before[sizeof(ChessGame)];
    std::memcpy(before, static_cast<void*>(&game), sizeof before);
    // From 1.0 to 2.0 is exactly 2 game seconds without rounding, which reaches the duration but
    // does not exceed it, so Waiting must go on.
    game.update(2.0f);
    EXPECT_EQ(game.stateTime, 2.0f);
    game.stateTime = stateTime;
    EXPECT_EQ(std::memcmp(before, static_cast<void*>(&game), sizeof before), 0);
}

TEST(ChessPacing, MoveDurationsFollowTheDistance)
{
    struct Case {
        int fromX, fromY, toX, toY, kind;
        float duration;
    } cases[] = {
        {4, 4, 4, 5, PIECE_ROOK, 1.0f},
        {4, 4, 5, 6, PIECE_KNIGHT, std::sqrt(5.0f)},
        {0, 0, 0, 7, PIECE_ROOK, 7.0f},
        {0, 0, 7, 7, PIECE_BISHOP, std::sqrt(98.0f)},
    };
    for (const Case& c : cases) {
        ChessGame game;
        clearBoard(game);
        place(game, c.fromX, c.fromY, c.kind, 1);
        place(game, c.toX, c.toY, PIECE_KING, 0);  // the best move by far
        // A third piece is needed: with only two left on the board the game would end instead of
        // choosing a move.
        place(game, 5, 1, PIECE_PAWN, 0);
        makeDue(game, 1);
        game.seedRandom(1);
        game.update(1.5f);
        ASSERT_EQ(game.state, Moving);
        EXPECT_EQ(game.currentMove.toX, c.toX);
        EXPECT_EQ(game.currentMove.toY, c.toY);
        // A move lasts one game second per square of straight-line distance, so the knight's 1 by
        // 2 jump takes the root of 5, about 2.24.
        EXPECT_FLOAT_EQ(game.stateDuration, c.duration);
        // The move ends when twice the real seconds exceed its duration.
        const float end = 1.5f + c.duration / 2;
        // For the rook's seven squares the end is 1.5 + 3.5 = 5.0: still moving at 4.99, landed at
        // 5.01. The board changes only on landing.
        game.update(end - 0.01f);
        EXPECT_EQ(game.state, Moving);
        game.update(end + 0.01f);
        EXPECT_EQ(game.at(c.toX, c.toY).kind, c.kind);
        EXPECT_EQ(game.state, Sinking);
    }
}

TEST(ChessPacing, KingCaptureEndsTheGame)
{
    ChessGame game;
    clearBoard(game);
    place(game, 3, 3, PIECE_QUEEN, 1);
    place(game, 3, 0, PIECE_KING, 0);
    place(game, 7, 7, PIECE_KING, 1);
    place(game, 0, 1, PIECE_PAWN, 0);
    makeDue(game, 1);
    game.seedRandom(1);
    game.update(1.1f);
    ASSERT_EQ(game.state, Moving);
    EXPECT_EQ(game.currentMove.toX, 3);
    EXPECT_EQ(game.currentMove.toY, 0);
    EXPECT_EQ(game.currentMove.gain, 100);

    // The three squares take 3 game seconds, and 1.9 real seconds give 3.8.
    game.update(3.0f);
    EXPECT_EQ(game.state, Sinking);
    EXPECT_EQ(game.stateDuration, 4.0f);
    EXPECT_EQ(game.at(3, 0).kind, PIECE_QUEEN);
    // Three pieces remain, so it is the captured king that ends this game and not a board down to
    // two pieces.
    EXPECT_EQ(game.countPieces(), 3);
    EXPECT_EQ(game.sideToMove, 0) << "no further move is chosen";
    ASSERT_EQ(game.history.getCount(), 1);
    EXPECT_EQ(game.history[0].toY, 0);

    game.update(5.1f);
    EXPECT_EQ(game.state, Rising);
    EXPECT_EQ(game.countPieces(), 32);
    EXPECT_EQ(game.sideToMove, 1);
    EXPECT_EQ(game.history.getCount(), 0);
    EXPECT_GT(game.history.getCapacity(), 0) << "the history keeps its storage";
}

TEST(ChessPacing, PassesAndLoneKings)
{
    // Side 1 has only a blocked pawn: it passes, the duration in force stays.
    ChessGame game;
    clearBoard(game);
    place(game, 3, 3, PIECE_PAWN, 1);
    // The two pawns block each other, so side 0 can only move its king once the turn has passed to
    // it.
    place(game, 3, 2, PIECE_PAWN, 0);
    place(game, 7, 0, PIECE_KING, 0);
    makeDue(game, 1);
    // A value other than the usual 2 shows whether a pass resets the duration.
    game.stateDuration = 0.5f;
    game.update(1.0f);
    EXPECT_EQ(game.state, Waiting);
    EXPECT_EQ(game.sideToMove, 0);
    EXPECT_EQ(game.stateDuration, 0.5f);
    EXPECT_EQ(game.lastUpdateTime, 1.0f);
    game.update(1.3f);
    EXPECT_EQ(game.state, Moving);
    EXPECT_EQ(game.currentMove.piece, PIECE_KING);

    // Two kings alone end the game when the next move would be chosen.
    ChessGame kings;
    clearBoard(kings);
    place(kings, 0, 0, PIECE_KING, 0);
    place(kings, 7, 7, PIECE_KING, 1);
    makeDue(kings, 1);
    kings.update(1.1f);
    EXPECT_EQ(kings.state, Sinking);
    EXPECT_EQ(kings.stateDuration, 4.0f);
    // The turn has not changed, because the piece count is checked before a move is chosen.
    EXPECT_EQ(kings.sideToMove, 1);
}

TEST(ChessPacing, HistoryKeepsTheLast21Moves)
{
    ChessGame game;
    clearBoard(game);
    place(game, 0, 0, PIECE_KING, 0);
    place(game, 7, 7, PIECE_KING, 1);
    place(game, 0, 2, PIECE_PAWN, 0);
    // Entry i starts on file i % 8, so after one is dropped the new first entry shows file 1.
    for (int i = 0; i < 21; i++) game.history.add(makeMove(i % 8, 5, i % 8, 4, PIECE_PAWN));
    game.state = Moving;
    game.stateDuration = 1;
    game.currentMove = makeMove(7, 7, 6, 7, PIECE_KING);
    game.update(1.0f);
    ASSERT_EQ(game.history.getCount(), 21);
    EXPECT_EQ(game.history[0].fromX, 1) << "the oldest was dropped";
    EXPECT_EQ(game.history[20].fromX, 7);
    EXPECT_EQ(game.history[20].piece, PIECE_KING);
}

// After a month of running, 60 frames a second still move the game on by
// each frame's step, and whole games still follow each other.
TEST(ChessPacing, AMonthLaterFramesStillAdvanceTheGame)
{
    // At 2,592,000 seconds a float can only step by 0.25, far more than a frame of 1/60, so the
    // time has to be kept in double.
    const double month = 30.0 * 24 * 3600;
    const double step = 1.0 / 60;
    ChessGame game;
    game.seedRandom(7);
    // Without this the first frame would span the whole month and end the state at once.
    game.lastUpdateTime = month;
    game.update(month + step);
    EXPECT_NEAR(game.stateTime, 2 * step, 1e-6) << "the game's clock runs at twice the application's";

    // Each state that ends leaves stateTime at 0.
    int statesEnded = 0;
    double now = month;
    for (int frame = 0; frame < 60 * 600; frame++) {
        now += step;
        game.update(now);
        if (game.stateTime == 0) statesEnded++;
    }
    // 36000 frames are 1200 game seconds. The longest state, a move from corner to corner, takes
    // about 9.9, so even the slowest play ends some 120 states.
    EXPECT_GT(statesEnded, 100) << "ten minutes of frames a month in";
}
