#pragma once
// Mesh reduction by quadric-error edge collapses.
#include "tools/datagen/Mesh.h"

// Collapses edges of a closed mesh until it has at most targetTriangles triangles,
// never flipping a face or pinching the surface. Normals are left to the caller.
void simplify(Mesh& mesh, size_t targetTriangles);

// The same, but every face counts alike whatever its area, and collapsing stops
// before a vertex would leave the plane of any face it stands for by more than
// maxDistance, so small features keep their shape.
void simplifyWithin(Mesh& mesh, size_t targetTriangles, float maxDistance);
