/*
 * Writes squares straight into a game's board and builds moves by hand, so no chess rule is
 * checked on the way.
 */
#pragma once
// Helpers that set up positions on a game's board.
#include "chess/game/ChessGame.h"

inline void clearBoard(ChessGame& game)
{
    for (Square& square : game.board) square = Square{PIECE_EMPTY, 0};
}

inline void place(ChessGame& game, int x, int y, int kind, int side) { game.at(x, y) = Square{kind, side}; }

inline Move makeMove(int fromX, int fromY, int toX, int toY, int piece)
{
    // Fields not set below stay zero.
    Move move = {};
    move.fromX = fromX;
    move.fromY = fromY;
    move.toX = toX;
    move.toY = toY;
    move.piece = piece;
    return move;
}

inline bool hasTarget(const MoveList& list, int toX, int toY)
{
    // Only the destination is compared, whatever the origin or piece.
    for (int i = 0; i < list.getCount(); i++)
        if (list[i].toX == toX && list[i].toY == toY) return true;
    return false;
}
