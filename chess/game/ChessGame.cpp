// ChessGame: the board, reduced-rule move generation and applying moves.
#include "chess/game/ChessGame.h"

namespace {

// Holds the position on an 8 by 8 board and works out the moves a side may choose from. Side 0
// starts on rows 0 and 1 and its pawns advance towards row 7; side 1 starts on rows 6 and 7 and
// goes the other way. generateMoves only reads the board, and applyMove changes it without testing
// the move, so a move should come from the position it is applied to.
struct Offset {
    int dx, dy;
};

// The order matters: four diagonals, then four straight directions, which generateMoves selects by
// index range.
const Offset slideDirections[8] = {
    {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
};

const Offset knightOffsets[8] = {
    {1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1},
};

const int32_t backRank[8] = {
    PIECE_ROOK, PIECE_KNIGHT, PIECE_BISHOP, PIECE_QUEEN, PIECE_KING, PIECE_BISHOP, PIECE_KNIGHT, PIECE_ROOK,
};

bool onBoard(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; }

// The scoring fields start at zero; only the squares and the piece are filled in here.
void addMove(MoveList& list, int fromX, int fromY, int toX, int toY, int piece)
{
    Move move = {};
    move.fromX = fromX;
    move.fromY = fromY;
    move.toX = toX;
    move.toY = toY;
    move.piece = piece;
    list.add(move);
}

} // namespace

ChessGame::ChessGame()
{
    reset();
}

// The random generator is left alone, so a new game carries on its sequence instead of repeating
// the last one.
void ChessGame::reset()
{
    for (Square& square : board) square = Square{PIECE_EMPTY, 0};
    for (int x = 0; x < 8; x++) {
        at(x, 0) = Square{backRank[x], 0};
        at(x, 1) = Square{PIECE_PAWN, 0};
        at(x, 6) = Square{PIECE_PAWN, 1};
        at(x, 7) = Square{backRank[x], 1};
    }
    state = Rising;
    stateDuration = 4.0f;
    sideToMove = 1;
    history.clear();
}

// Appends to the list without clearing it. Nothing tests for check, so a king can be captured like
// any other piece.
void ChessGame::generateMoves(int side, MoveList& list) const
{
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            const Square& square = at(x, y);
            if (square.kind == PIECE_EMPTY || square.side != side) continue;
            const int kind = square.kind;

            if (kind == PIECE_PAWN) {
                const int d = side == 0 ? 1 : -1;
                // Stays on the board because applyMove turns a pawn into a queen on the last row,
                // so no pawn stands there.
                const int t = y + d;
                if (at(x, t).kind == PIECE_EMPTY) {
                    addMove(list, x, y, x, t, kind);
                    const int startRow = side == 0 ? 1 : 6;
                    // Nested in the single step's test, so a pawn cannot jump over a piece: from
                    // row 6, side 1 needs rows 5 and 4 empty.
                    if (y == startRow && at(x, y + 2 * d).kind == PIECE_EMPTY)
                        addMove(list, x, y, x, y + 2 * d, kind);
                }
                if (x > 0 && at(x - 1, t).kind != PIECE_EMPTY && at(x - 1, t).side != side)
                    addMove(list, x, y, x - 1, t, kind);
                if (x < 7 && at(x + 1, t).kind != PIECE_EMPTY && at(x + 1, t).side != side)
                    addMove(list, x, y, x + 1, t, kind);
            } else if (kind == PIECE_KNIGHT) {
                for (const Offset& offset : knightOffsets) {
                    const int tx = x + offset.dx, ty = y + offset.dy;
                    if (!onBoard(tx, ty)) continue;
                    const Square& target = at(tx, ty);
                    if (target.kind == PIECE_EMPTY || target.side != side) addMove(list, x, y, tx, ty, kind);
                }
            } else {
                // Bishops use directions 0 to 3, rooks 4 to 7, queens and kings all eight.
                const int first = kind == PIECE_ROOK ? 4 : 0;
                const int last = kind == PIECE_BISHOP ? 4 : 8;
                // Eight is no real limit for sliding pieces, since the board's edge stops them
                // after seven steps at most.
                const int maxSteps = kind == PIECE_KING ? 1 : 8;
                for (int dir = first; dir < last; dir++) {
                    int tx = x, ty = y;
                    for (int step = 0; step < maxSteps; step++) {
                        tx += slideDirections[dir].dx;
                        ty += slideDirections[dir].dy;
                        if (!onBoard(tx, ty)) break;
                        const Square& target = at(tx, ty);
                        // The first piece met ends the slide, and its square is a move only if it
                        // belongs to the other side.
                        if (target.kind != PIECE_EMPTY) {
                            if (target.side != side) addMove(list, x, y, tx, ty, kind);
                            break;
                        }
                        addMove(list, x, y, tx, ty, kind);
                    }
                }
            }
        }
    }
}

void ChessGame::applyMove(const Move& move)
{
    Square& source = at(move.fromX, move.fromY);
    // Promotion happens on the source square, so that the copy below carries the queen to the
    // target.
    if (source.kind == PIECE_PAWN && (move.toY == 0 || move.toY == 7)) source.kind = PIECE_QUEEN;
    Square& target = at(move.toX, move.toY);
    target.kind = source.kind;
    target.side = source.side;
    source.kind = PIECE_EMPTY;
}

int ChessGame::countPieces() const
{
    int count = 0;
    for (const Square& square : board)
        if (square.kind != PIECE_EMPTY) count++;
    return count;
}
