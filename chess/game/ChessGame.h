#pragma once
// The self-playing chess game: board, reduced-rule moves, move choice and
// the time-driven pacing of the game.
//
// ChessGame.cpp: the board, move generation and applying moves;
// ChessMoveChoice.cpp: move scoring, sorting and choice, and pacing.
#include <cstdint>

#include "chess/game/ChessRandom.h"
#include "core/Array.h"

enum PieceKind : int32_t {
    PIECE_EMPTY = 0,
    PIECE_PAWN = 1,
    PIECE_KNIGHT = 2,
    PIECE_BISHOP = 3,
    PIECE_ROOK = 4,
    PIECE_QUEEN = 5,
    PIECE_KING = 6,
};

enum GameState : int32_t {
    Rising = 0,
    Waiting = 1,
    Moving = 2,
    Sinking = 3,
};

struct Square {
    int32_t kind;
    int32_t side;
};

struct Move {
    int32_t fromX, fromY, toX, toY;
    int32_t piece;
    int32_t gain;
    int32_t threatBefore, threatAfter;
    int32_t attackBefore, attackAfter;
    int32_t repeats;
};

typedef Array<Move> MoveList;

// Score tables indexed [kind on the target square][kind of the moving piece].
typedef int32_t ScoreTable[7][7];
extern const ScoreTable attackTable;
extern const ScoreTable threatTable;
extern const int32_t pieceValue[7];

class ChessGame {
public:
    ChessGame();

    void reset();
    void generateMoves(int side, MoveList& list) const;
    void applyMove(const Move& move);
    int countPieces() const;

    int threatSum(int side, const ScoreTable& table) const;
    void scoreMoves(MoveList& list);
    static int moveScore(const Move& move);
    static void sortMoves(MoveList& list);
    // Index of the record to play in a sorted, non-empty list; draws two numbers.
    int chooseMove(const MoveList& list);
    void update(double now);

    void seedRandom(uint32_t seed) { random.seed(seed); }

    Square& at(int x, int y) { return board[x + 8 * y]; }
    const Square& at(int x, int y) const { return board[x + 8 * y]; }

    Square board[64];
    float stateTime = 0;
    // When the current state began, on the application's clock: a double, so
    // that differences stay exact however long the program runs.
    double lastUpdateTime = 0;
    float stateDuration = 0;
    int32_t sideToMove = 1;
    Move currentMove = {};
    GameState state = Rising;
    MoveList history;
    ChessRandom random;

private:
    void chooseNextMove();
};
