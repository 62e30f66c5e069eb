#pragma once
// DXT1 (S3TC) colour block encoding.
#include <cstdint>

// Encodes a 4 x 4 block of colours (rows in order, red, green, blue in 0..255, full
// precision) into 8 bytes in the four-colour mode: endpoints from the block's principal
// axis, then refitted by least squares over the 16 texels and searched around in 565.
void encodeDxt1Block(const float texels[16][3], unsigned char out[8]);
