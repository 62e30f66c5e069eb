#pragma once
// Writes a mesh as a one-batch model file: indexed triangles, each vertex a float
// position (x, y, z) followed by a float unit normal.
#include "tools/datagen/Mesh.h"

bool writeModelFile(const char* path, const Mesh& mesh);
