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

// Farthest a coarse copy's surface strays from the plane of any face it stands for.
const float kCoarseDistance = 0.6f;

// A copy with fewer triangles for the passes that need only the piece's shape
// (the light's depth map and the flattened shadows): its turned parts joined
// across their creases and reduced within kCoarseDistance, normals averaged.
Mesh coarseCopy(const Mesh& piece);

Mesh buildPawn();
Mesh buildKnight();
Mesh buildBishop();
Mesh buildRook();
Mesh buildQueen();
Mesh buildKing();
