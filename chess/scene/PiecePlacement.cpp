// Where each piece stands in a frame, and the parameters that place its model.
#include "chess/scene/PiecePlacement.h"

#include <algorithm>

// Turns the game's pacing fields and current move into a place for each piece in a frame.
// moveAnimation works out the phases and the mover's eased position; placePiece then uses them for
// one square at a time, adding a lift that depends on the game's state; placementParameters packs
// that result into rows for the vertex program.
const float pieceHeight[7] = {0.0f, 33.99f, 53.05f, 57.58f, 41.99f, 69.1f, 79.24f};

const float pieceMaterial[2][2][4] = {
    {{0.1f, 0.1f, 0.0f, 0.0f}, {0.4f, 0.2f, 0.1f, 0.0f}},
    {{0.6f, 0.4f, 0.0f, 0.0f}, {1.0f, 0.7f, 0.1f, 0.0f}},
};

namespace {

const float CAPTURE_PHASE = 1.6f;
const float KNIGHT_ARC = 40.0f;
const float BELOW_BOARD = -1.03f;

// 0 at both ends, 1 in the middle.
float hump(float t)
{
    return 4.0f * t * (1.0f - t);
}

} // namespace

float squareCentre(int index)
{
    return (float(index) - 3.5f) * SQUARE_SIZE;
}

MoveAnimation moveAnimation(const ChessGame& game)
{
    MoveAnimation a;
    // The capture phase covers at most the last 1.6 seconds and s stays 0 before it: with a
    // duration of 4 and stateTime 3.2, s is (3.2 - 4 + 1.6) / 1.6 = 0.5.
    const float t = std::min(game.stateDuration, CAPTURE_PHASE);
    a.s = std::max(0.0f, game.stateTime - game.stateDuration + t) / t;
    a.u = game.stateTime / game.stateDuration;
    a.w = a.u * a.u * (3.0f - 2.0f * a.u);
    const Move& m = game.currentMove;
    a.moverX = SQUARE_SIZE * ((float(m.fromX) - 3.5f) * (1.0f - a.w) + (float(m.toX) - 3.5f) * a.w);
    a.moverZ = SQUARE_SIZE * ((float(m.fromY) - 3.5f) * (1.0f - a.w) + (float(m.toY) - 3.5f) * a.w);
    return a;
}

PiecePlacement placePiece(const ChessGame& game, const MoveAnimation& a, int x, int y)
{
    PiecePlacement p = {squareCentre(x), squareCentre(y), 0.0f};
    const Square& square = game.at(x, y);
    const Move& m = game.currentMove;

    if (game.state == Moving) {
        if (x == m.fromX && y == m.fromY) {
            p.x = a.moverX;
            p.z = a.moverZ;
            const int captured = game.at(m.toX, m.toY).kind;
            if (captured != PIECE_EMPTY) {
                const float h = hump(a.s);
                p.lift = h * h * pieceHeight[captured];
            } else if (square.kind == PIECE_KNIGHT) {
                const float h = hump(a.u);
                p.lift = h * h * KNIGHT_ARC;
            }
        } else if (x == m.toX && y == m.toY && a.s > 0.5f) {
            // The captured piece stands still until s passes 0.5, when the mover is a full
            // captured height up. From then on its top, at h * h * height, matches the mover's
            // lift, so the two come down together.
            const float h = hump(a.s);
            p.lift = (h * h - 1.0f) * pieceHeight[square.kind];
        }
    }
    if (game.state == Rising) p.lift = BELOW_BOARD * (1.0f - a.w) * pieceHeight[square.kind];
    if (game.state == Sinking) p.lift = BELOW_BOARD * a.w * pieceHeight[square.kind];
    return p;
}

PieceParameters placementParameters(int side, const PiecePlacement& p)
{
    const float turn = side == 0 ? 1.0f : -1.0f;
    return PieceParameters{{
        {0.0f, 0.0f, turn, p.x},
        {-turn, 0.0f, 0.0f, p.z},
        {1.0f, p.lift, 0.0f, 0.0f},
    }};
}

