// Move scoring, sorting and choice, and the pacing of the game.
#include <cmath>
#include <utility>

#include "chess/game/ChessGame.h"

const int32_t pieceValue[7] = {0, 2, 7, 6, 10, 16, 100};

// Row 0 is zero, so a move to an empty square adds nothing to threatSum. scoreMoves applies this
// table to the side that moves and threatTable to its opponent.
const ScoreTable attackTable = {
    {0, 0, 0, 0, 0, 0, 0},
    {0, 1, 2, 1, 2, 1, 1},
    {0, 5, 1, 5, 5, 5, 5},
    {0, 3, 5, 1, 5, 2, 3},
    {0, 8, 9, 9, 1, 4, 3},
    {0, 5, 15, 4, 4, 1, 0},
    {0, 7, 15, 9, 9, 7, 0},
};

const ScoreTable threatTable = {
    {0, 0, 0, 0, 0, 0, 0},
    {0, 1, 2, 1, 1, 1, 2},
    {0, 5, 1, 7, 7, 7, 7},
    {0, 5, 7, 1, 7, 1, 1},
    {0, 8, 9, 9, 1, 1, 8},
    {0, 15, 15, 9, 9, 1, 0},
    {0, 50, 50, 50, 50, 50, 50},
};

namespace {

const float GAME_CLOCK_RATE = 2.0f;
const float REST_DURATION = 2.0f;
const float SINK_DURATION = 4.0f;
const int HISTORY_LIMIT = 21;

bool sameMove(const Move& a, const Move& b)
{
    return a.fromX == b.fromX && a.fromY == b.fromY && a.toX == b.toX && a.toY == b.toY && a.piece == b.piece;
}

// Takes the first record as pivot, gathers higher scores in lo + 1..last, then swaps the pivot
// into place at last. Equal scores stay to its right, so the order is descending, but ties may
// change places.
int partition(Move* moves, int lo, int hi)
{
    const int pivotScore = ChessGame::moveScore(moves[lo]);
    int last = lo;
    for (int j = lo + 1; j <= hi; j++) {
        if (ChessGame::moveScore(moves[j]) > pivotScore) {
            last++;
            std::swap(moves[last], moves[j]);
        }
    }
    std::swap(moves[lo], moves[last]);
    return last;
}

void sortRange(Move* moves, int lo, int hi)
{
    while (lo < hi) {
        const int p = partition(moves, lo, hi);
        sortRange(moves, lo, p - 1);
        lo = p + 1;
    }
}

} // namespace

int ChessGame::threatSum(int side, const ScoreTable& table) const
{
    MoveList moves;
    generateMoves(side, moves);
    int sum = 0;
    for (int i = 0; i < moves.getCount(); i++) {
        const Move& m = moves[i];
        sum += table[at(m.toX, m.toY).kind][at(m.fromX, m.fromY).kind];
    }
    return sum;
}

void ChessGame::scoreMoves(MoveList& list)
{
    const int side = sideToMove;
    // Every move is tried from the same board, so its sums before are shared.
    const int threatBefore = threatSum(1 - side, threatTable);
    const int attackBefore = threatSum(side, attackTable);
    for (int i = 0; i < list.getCount(); i++) {
        Move& m = list[i];
        // These must be copies: applyMove overwrites both squares, and writing the copies back
        // also undoes a promotion.
        const Square source = at(m.fromX, m.fromY);
        const Square target = at(m.toX, m.toY);

        m.gain = pieceValue[target.kind];
        if (source.kind == PIECE_PAWN && (m.toY == 0 || m.toY == 7)) m.gain += pieceValue[PIECE_QUEEN];

        m.threatBefore = threatBefore;
        m.attackBefore = attackBefore;
        applyMove(m);
        m.threatAfter = threatSum(1 - side, threatTable);
        m.attackAfter = threatSum(side, attackTable);
        at(m.fromX, m.fromY) = source;
        at(m.toX, m.toY) = target;

        m.repeats = 0;
        for (int h = 0; h < history.getCount(); h++)
            if (sameMove(history[h], m)) m.repeats++;
    }
}

int ChessGame::moveScore(const Move& m)
{
    // Less danger and more attack raise the score; repeats and a higher piece kind lower it. A
    // pawn taking a knight (gain 7) that cuts the threat from 10 to 6, lifts the attack from 3 to
    // 5 and was played once before scores 7 + 4 + 2 - 1 - 1 = 11.
    return m.gain + m.threatBefore - m.threatAfter + m.attackAfter - m.attackBefore - m.repeats - m.piece;
}

void ChessGame::sortMoves(MoveList& list)
{
    sortRange(list.getItems(), 0, list.getCount() - 1);
}

int ChessGame::chooseMove(const MoveList& list)
{
    // A record takes part while its score >= (1 - p) x the best score.
    // Compared as score - best >= -p x best, so that t = 1 - p never rounds
    // to 1 for a tiny p: only r = 0 lets a tie with a negative best in.
    const float x = float(random.next()) * 0.000030518509f;
    const double x2 = double(x) * double(x);
    const double x4 = x2 * x2;
    // The eighth power keeps p small until x nears 1. With a best score of 40, x = 0.5 gives p of
    // about 0.004 and admits only ties, while x = 0.9 gives about 0.43 and admits scores from 23
    // up.
    const double p = x4 * x4;

    const int best = moveScore(list[0]);
    // The best record takes part untested, so k is at least 1 for the remainder below. The scan
    // can stop at the first failure because the list is sorted.
    int k = 1;
    while (k < list.getCount() && double(moveScore(list[k]) - best) >= -p * double(best)) k++;
    return random.next() % k;
}

void ChessGame::chooseNextMove()
{
    MoveList moves;
    generateMoves(sideToMove, moves);
    if (countPieces() <= 2) {
        state = Sinking;
        stateDuration = SINK_DURATION;
    } else if (moves.getCount() == 0) {
        state = Waiting;
        sideToMove = 1 - sideToMove;
    } else {
        scoreMoves(moves);
        sortMoves(moves);
        currentMove = moves[chooseMove(moves)];
        state = Moving;
        const float dx = float(currentMove.fromX - currentMove.toX);
        const float dy = float(currentMove.fromY - currentMove.toY);
        // The duration is the distance in squares, so long and short moves have the same average
        // speed. It is never below 1, and moveAnimation divides by it.
        stateDuration = std::sqrt(dx * dx + dy * dy);
        sideToMove = 1 - sideToMove;
    }
}

void ChessGame::update(double now)
{
    stateTime = float((now - lastUpdateTime) * GAME_CLOCK_RATE);
    if (!(stateTime > stateDuration)) return;

    switch (state) {
    case Sinking:
        reset();
        break;
    case Rising:
        stateDuration = REST_DURATION;
        state = Waiting;
        break;
    case Moving:
        // The king must be looked for before applyMove overwrites the target square. Sinking, once
        // set here, also keeps chooseNextMove from starting another move.
        if (at(currentMove.toX, currentMove.toY).kind == PIECE_KING) {
            state = Sinking;
            stateDuration = SINK_DURATION;
        }
        applyMove(currentMove);
        while (history.getCount() >= HISTORY_LIMIT) history.removeAt(0);
        history.add(currentMove);
        if (state != Sinking) chooseNextMove();
        break;
    case Waiting:
        chooseNextMove();
        break;
    }
    stateTime = 0;
    // The new state begins at now, not when the old one ran out, so a late call changes state only
    // once and drops the excess time.
    lastUpdateTime = now;
}
