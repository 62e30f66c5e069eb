#pragma once
// The generated textures.
#include "tools/datagen/Picture.h"

// The board quad's texture, size x size: 8 x 8 marble squares over the central three
// quarters (square (0, 0) dark), a walnut frame with an inlaid line around them.
Picture boardPicture(int size);

// A size^3 volume of turbulence, seamless across every face, one byte per voxel.
std::vector<unsigned char> turbulenceVolume(int size);

// The 256 byte values as a 16 x 16 grid of cell x cell glyphs (code c at column c % 16,
// row c / 16, top row first): white with the coverage, and a soft dark rim, in alpha.
// False when the font cannot be read.
bool fontPicture(const char* fontPath, int cell, Picture& out);
