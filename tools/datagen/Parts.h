#pragma once
// Non-turned parts of the pieces: the rook's battlement and boxes with bevelled edges.
#include "tools/datagen/Mesh.h"

// A ring wall between radii inner and outer from y0 up to y1, with merlons
// separated by notches of notchDepth; a floor disc at floorY inside and one underneath
// close it into a solid.
Mesh battlement(float inner, float outer, float y0, float y1, float notchDepth, float floorY, int merlons);

// An axis-aligned box from low to high whose twelve edges are cut at 45 degrees by bevel.
Mesh bevelledBox(const vec3& low, const vec3& high, float bevel);
