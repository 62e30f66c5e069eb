// The DXT1 block encoder, decoded by the project's image decoder.
#include "assets/Image.h"
#include "tools/datagen/Dxt1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

struct BlockCase {
    const char* name;
    // Writes the colour of texel i, counted row by row from 0 to 15 in the 4 x 4 block.
    std::function<void(int i, float rgb[3])> texel;
    // The allowance is for the encoder's choice of colours; the decoder's own loss of up to 7 is
    // added at the comparison. White passes with 0 because 31 << 3 is 248, 7 short of 255.
    float maxError; // largest channel error allowed, 0..255
};

TEST(Dxt1Encoder, BlocksDecodeCloseToTheirTexelsInFourColourMode)
{
    const BlockCase cases[] = {
        {"flat", [](int, float c[3]) { c[0] = 200, c[1] = 100, c[2] = 50; }, 4},
        {"black", [](int, float c[3]) { c[0] = c[1] = c[2] = 0; }, 0},
        {"white", [](int, float c[3]) { c[0] = c[1] = c[2] = 255; }, 0},
        {"grey ramp", [](int i, float c[3]) { c[0] = c[1] = c[2] = float(i) * 17; }, 26},
        {"two colours", [](int i, float c[3]) {
             // True for texels 0, 5, 10 and 15, the diagonal of the block.
             bool vein = i % 4 == i / 4;
             c[0] = vein ? 180 : 30, c[1] = vein ? 190 : 70, c[2] = vein ? 185 : 50;
         }, 6},
        {"green to brass", [](int i, float c[3]) {
             // The four columns have t = 0, 1/3, 2/3 and 1, the same spacing as the four colours
             // of a block, so a close fit is possible.
             float t = float(i % 4) / 3;
             c[0] = 30 + 170 * t, c[1] = 60 + 100 * t, c[2] = 40 + 40 * t;
         }, 6},
    };
    for (const BlockCase& test : cases) {
        float texels[16][3];
        for (int i = 0; i < 16; i++) test.texel(i, texels[i]);
        unsigned char* block = static_cast<unsigned char*>(std::malloc(8));
        ASSERT_NE(block, nullptr);
        encodeDxt1Block(texels, block);
        // A block starts with its two endpoint colours as little-endian 16-bit values, followed by
        // four bytes of 2-bit indices. Equal endpoints also select three-colour mode, so they are
        // accepted only when each index is 0.
        const unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
        // Three-colour mode (c0 < c1) would decode index 3 as black.
        EXPECT_TRUE(c0 > c1 || (c0 == c1 && block[4] == 0 && block[5] == 0 && block[6] == 0 && block[7] == 0))
            << test.name;
        Image image;
        image.setPixels(block, 4, 4, FORMAT_DXT1, true, false);
        // Decoding leaves three bytes per texel, which the loop below relies on when it compares
        // all 48 channels.
        ASSERT_TRUE(image.decompress()) << test.name;
        float worst = 0;
        for (int i = 0; i < 16; i++)
            for (int k = 0; k < 3; k++)
                worst = std::fmax(worst, std::fabs(float(image.getLevelData(0)[i * 3 + k]) - texels[i][k]));
        // The decoder expands 565 without replicating the low bits: up to 7 more.
        EXPECT_LE(worst, test.maxError + 7) << test.name;
    }
}

} // namespace
