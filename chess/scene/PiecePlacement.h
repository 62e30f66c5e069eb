#pragma once
// Where each piece stands in a frame: square centres, the eased slide of the
// moving piece, the capture hop and sink, the knight's arc, rising and
// sinking; and the vertex program parameters that place a model there.
#include "chess/game/ChessGame.h"

// World units of one square; square (x, y) is centred at ((x - 3.5) 48, (y - 3.5) 48).
const float SQUARE_SIZE = 48.0f;

// Model heights by PieceKind.
extern const float pieceHeight[7];

// Per-frame animation values derived from the pacing fields.
struct MoveAnimation {
    float s;  // capture phase 0..1 over the last min(duration, 1.6) game seconds
    float u;  // stateTime / stateDuration
    float w;  // eased u
    float moverX, moverZ;  // world position of the moving piece
};

struct PiecePlacement {
    float x, z;  // world position on the board
    float lift;  // height offset
};

// The three vertex program local parameters, four floats each.
struct PieceParameters {
    float local[3][4];
};

float squareCentre(int index);
MoveAnimation moveAnimation(const ChessGame& game);
// Placement of the piece on square (x, y), which must hold one.
PiecePlacement placePiece(const ChessGame& game, const MoveAnimation& animation, int x, int y);
PieceParameters placementParameters(int side, const PiecePlacement& placement);
// Lit-pass fragment program local parameters 0 and 1, by side.
extern const float pieceMaterial[2][2][4];
