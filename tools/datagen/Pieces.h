#pragma once
// The six Staunton pieces, built procedurally. Each stands on y = 0, centred on the
// y axis, and its highest point is exactly the piece's height.
#include "tools/datagen/Mesh.h"

struct PieceModel {
    const char* name;   // file name without extension
    float height;
    float baseRadius;   // widest radius of the turned foot
    Mesh (*build)();
};

// Pawn, Knight, Bishop, Rook, Queen, King, in model order.
extern const PieceModel kPieceModels[6];

Mesh buildPawn();
Mesh buildKnight();
Mesh buildBishop();
Mesh buildRook();
Mesh buildQueen();
Mesh buildKing();
