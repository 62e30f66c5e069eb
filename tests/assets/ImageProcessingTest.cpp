/*
 * Checks the operations that rewrite an image's pixels: building and tinting mipmaps,
 * decompressing S3TC blocks, resizing, and converting to grey, normal maps or alpha. Each test
 * fills an image with a few hand-picked bytes, runs one operation in place and compares single
 * levels with values worked out by hand, so rounding is pinned down exactly. Where fill gets a
 * final true, the buffer has room for the whole mipmap chain; otherwise the image has level 0
 * only. Most groups also cover formats or arguments the operation refuses by returning false.
 */
#include "assets/ImageFixtures.h"

#include <gtest/gtest.h>

namespace {

// One S3TC colour block: endpoints and four index bytes.
Bytes colourBlock(unsigned c0, unsigned c1, const Bytes& indices)
{
    // Endpoints are stored low byte first, so 0xF800 becomes 00 F8. Each index byte covers a row
    // of four texels, two bits each from the lowest up: 0xE4 selects 0, 1, 2, 3 and 0x1B selects
    // 3, 2, 1, 0.
    return Bytes{(unsigned char)c0, (unsigned char)(c0 >> 8), (unsigned char)c1, (unsigned char)(c1 >> 8),
                 indices[0], indices[1], indices[2], indices[3]};
}

} // namespace

TEST(MipMaps, ByteBoxFilter)
{
    Image image;
    Bytes bytes;
    for (int i = 0; i < 16; i++) bytes.push_back((unsigned char)(4 * i));
    fill(image, 4, 4, FORMAT_I8, bytes);
    ASSERT_TRUE(image.createMipMaps());
    EXPECT_EQ(image.levels, 3);
    // The first 2x2 box holds 0, 4, 16 and 20, average 10. Level 2 averages level 1: (10 + 18 + 42
    // + 50) / 4 = 30.
    EXPECT_EQ(level(image, 1), (Bytes{10, 18, 42, 50}));
    EXPECT_EQ(level(image, 2), (Bytes{30}));

    Image row;
    fill(row, 4, 1, FORMAT_I8, {0, 1, 2, 3});
    ASSERT_TRUE(row.createMipMaps());
    // With a single row only pairs are averaged, and halves round up: 0.5 gives 1 and 2.5 gives 3.
    EXPECT_EQ(level(row, 1), (Bytes{1, 3}));
    EXPECT_EQ(level(row, 2), (Bytes{2}));
}

TEST(MipMaps, RebuildsFromLevelZeroInReservedBuffer)
{
    Image image;
    fill(image, 2, 2, FORMAT_RGBA8, {0, 0, 0, 0, 4, 8, 12, 255, 8, 16, 24, 255, 255, 255, 255, 1}, true);
    unsigned char* reserved = image.pixels;
    image.pixels[16] = 99; // stale level 1
    ASSERT_TRUE(image.createMipMaps());
    // The reserved buffer already has room for the chain, so it must be reused, not reallocated.
    EXPECT_EQ(image.pixels, reserved);
    // Red is (0 + 4 + 8 + 255) / 4 = 66.75, rounded to 67. The stale 99 must leave no trace, since
    // level 1 is computed from level 0 alone.
    EXPECT_EQ(level(image, 1), (Bytes{67, 70, 73, 128}));
}

TEST(MipMaps, OtherFormats)
{
    Image dxt;
    fill(dxt, 4, 4, FORMAT_DXT1, Bytes(8));
    // Compressed blocks can't be averaged byte by byte; the refusal leaves the level count as it
    // was.
    EXPECT_FALSE(dxt.createMipMaps());
    EXPECT_EQ(dxt.levels, 1);

    // Red fields 1, 1, 1, 0 average to 0 without rounding bias; green 63, 63, 0, 0 to 31.
    Image rgb565;
    // Little-endian pixels 0x0FE0, 0x0FE0, 0x0800 and 0x0000. Each field must be averaged on its
    // own, or carries would spill from one colour into the next.
    fill(rgb565, 2, 2, FORMAT_RGB565, {0xE0, 0x0F, 0xE0, 0x0F, 0x00, 0x08, 0x00, 0x00});
    ASSERT_TRUE(rgb565.createMipMaps());
    EXPECT_EQ(level(rgb565, 1), (Bytes{0xE0, 0x03}));

    Image floats;
    const float values[] = {1.0f, 2.0f, 3.0f, 5.0f};
    Bytes fb(sizeof values);
    std::memcpy(fb.data(), values, sizeof values);
    fill(floats, 2, 2, FORMAT_I32F, fb);
    ASSERT_TRUE(floats.createMipMaps());
    float result;
    std::memcpy(&result, floats.getLevelData(1), 4);
    EXPECT_FLOAT_EQ(result, 2.75f);
}

TEST(MipMaps, OddSizesStayInsideTheChain)
{
    Image image;
    // 3x3 halves straight to 1x1, hence two levels. The picture is uniform, so the average is 200
    // whichever of its pixels the filter takes.
    fill(image, 3, 3, FORMAT_RGB8, Bytes(27, 200));
    ASSERT_TRUE(image.createMipMaps());
    EXPECT_EQ(image.levels, 2);
    EXPECT_EQ(level(image, 1), (Bytes{200, 200, 200}));
}

TEST(MipMaps, Volume)
{
    Image3D volume;
    volume.width = 2;
    volume.height = 2;
    volume.depth = 2;
    volume.bytesPerPixel = 1;
    volume.levels = 1;
    // Room for level 0 only, so createMipMaps() has to provide a larger buffer before it can write
    // level 1.
    volume.pixels = (unsigned char*)std::malloc(8);
    const unsigned char voxels[8] = {0, 1, 2, 3, 4, 5, 6, 8};
    std::memcpy(volume.pixels, voxels, 8);
    ASSERT_TRUE(volume.createMipMaps());
    EXPECT_EQ(volume.levels, 2);
    EXPECT_EQ(volume.getLevelData(1)[0], 4); // (29 + 4) / 8

    Image3D flat;
    flat.width = 4;
    flat.height = 1;
    flat.depth = 1;
    flat.bytesPerPixel = 3;
    flat.levels = 1;
    flat.pixels = (unsigned char*)std::malloc(12);
    const unsigned char row[12] = {0, 10, 20, 2, 12, 22, 4, 14, 24, 6, 16, 26};
    std::memcpy(flat.pixels, row, 12);
    ASSERT_TRUE(flat.createMipMaps());
    EXPECT_EQ(flat.levels, 3);
    const unsigned char* l1 = flat.getLevelData(1);
    // Only the width can still be halved, so neighbouring pixels are averaged per channel: 0 and 2
    // give 1, 10 and 12 give 11, 20 and 22 give 21.
    EXPECT_EQ(Bytes(l1, l1 + 6), (Bytes{1, 11, 21, 5, 15, 25}));
}

TEST(ColorMipMaps, PlainAndPacked)
{
    Image image;
    fill(image, 4, 4, FORMAT_RGB8, Bytes(48, 0xAB), true);
    // fill supplied level 0 only; levels 1 and 2 take the other 12 + 3 bytes of the 63-byte chain.
    for (int i = 48; i < 63; i++) image.pixels[i] = 0xAB;
    ASSERT_TRUE(image.colorMipMaps());
    EXPECT_EQ(level(image, 0), Bytes(48, 0xAB));
    // Level 1 keeps only red and level 2 only green, while level 0 stays as it was.
    EXPECT_EQ(level(image, 1), (Bytes{0xAB, 0, 0, 0xAB, 0, 0, 0xAB, 0, 0, 0xAB, 0, 0}));
    EXPECT_EQ(level(image, 2), (Bytes{0, 0xAB, 0}));

    Image rgb565;
    fill(rgb565, 2, 1, FORMAT_RGB565, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true);
    ASSERT_TRUE(rgb565.colorMipMaps());
    EXPECT_EQ(level(rgb565, 1), (Bytes{0x00, 0xF8}));

    Image grey;
    fill(grey, 4, 4, FORMAT_I8, Bytes(21), true);
    EXPECT_FALSE(grey.colorMipMaps());
    Image single;
    fill(single, 4, 4, FORMAT_RGBA8, Bytes(64));
    EXPECT_FALSE(single.colorMipMaps());
}

// A DXT1 block is in four-colour mode when c0 > c1 as 16-bit numbers, otherwise in three-colour
// mode. Masking both endpoints can change that order and so the meaning of indices 2 and 3; the
// expected endpoints restore the mode the block had before. In the first case 0xF81F and 0xF800
// both mask to 0xF800, and the result 0xF801 over 0xF800 keeps four colours.
TEST(ColorMipMaps, CompressedEndpointsKeepTheirMode)
{
    // Level 1 is masked red (0xF800), level 2 green (0x07E0).
    struct Case {
        unsigned c0, c1, mask16;
        unsigned expect0, expect1;
        bool flipped;
    } cases[] = {
        {0xF81F, 0xF800, 0xF800, 0xF801, 0xF800, true},  // four-colour, equal after masking
        {0x0020, 0xF800, 0x07E0, 0x0000, 0x0020, false}, // three-colour, order turned by masking
        {0x07E0, 0x0020, 0x07E0, 0x07E0, 0x0020, false}, // unchanged relation
        {0x0820, 0x07C0, 0x07E0, 0x07C0, 0x0020, true},  // four-colour, order turned
    };
    for (const Case& c : cases) {
        const int levelIndex = c.mask16 == 0xF800 ? 1 : 2;
        Image image;
        // 4x4 DXT1: three levels of one block each.
        Bytes data;
        for (int l = 0; l < 3; l++) {
            // Only the level under test gets the interesting block; the others are filler.
            const Bytes b = l == levelIndex ? colourBlock(c.c0, c.c1, {0x1B, 0xE4, 0x00, 0xFF}) : colourBlock(1, 1, {0, 0, 0, 0});
            data.insert(data.end(), b.begin(), b.end());
        }
        fill(image, 4, 4, FORMAT_DXT1, data, true);
        ASSERT_TRUE(image.colorMipMaps());
        const Bytes out = level(image, levelIndex);
        EXPECT_EQ(out[0] | out[1] << 8, (int)c.expect0) << std::hex << c.c0;
        EXPECT_EQ(out[2] | out[3] << 8, (int)c.expect1) << std::hex << c.c0;
        // XOR with 0x55 flips the low bit of each index, turning 0 into 1 and 2 into 3 and back.
        // That matches exchanged endpoints in four-colour mode, where the two thirds trade places
        // as well.
        const Bytes indices = c.flipped ? Bytes{0x1B ^ 0x55, 0xE4 ^ 0x55, 0x55, 0xAA} : Bytes{0x1B, 0xE4, 0x00, 0xFF};
        EXPECT_EQ(Bytes(out.begin() + 4, out.end()), indices) << std::hex << c.c0;
    }

    // DXT5 keeps its alpha part and masks the colour part behind it.
    Image dxt5;
    Bytes data(48, 0x77);
    const Bytes colour = colourBlock(0xFFFF, 0x0000, {1, 2, 3, 4});
    // Each DXT5 level is one 16-byte block here. Level 1 starts at byte 16, with 8 bytes of alpha
    // before its colour part at 24.
    std::copy(colour.begin(), colour.end(), data.begin() + 24);
    fill(dxt5, 4, 4, FORMAT_DXT5, data, true);
    ASSERT_TRUE(dxt5.colorMipMaps());
    const Bytes out = level(dxt5, 1);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 8), Bytes(8, 0x77));
    EXPECT_EQ(Bytes(out.begin() + 8, out.end()), colourBlock(0xF800, 0x0000, {1, 2, 3, 4}));
}

TEST(Decompress, Dxt1ColourModes)
{
    // Three-colour mode (c0 == c1): index 2 is the endpoint colour, index 3 black.
    Image three;
    fill(three, 4, 4, FORMAT_DXT1, colourBlock(0xF800, 0xF800, {0xE4, 0, 0, 0}));
    ASSERT_TRUE(three.decompress());
    EXPECT_EQ(three.format, FORMAT_RGB8);
    // Red 31 expands to 248 by a plain shift of three bits, so full intensity doesn't reach 255.
    EXPECT_EQ(Bytes(three.pixels, three.pixels + 12), (Bytes{248, 0, 0, 248, 0, 0, 248, 0, 0, 0, 0, 0}));

    // Four-colour mode: thirds with rounding, per channel; white 0xFFFF expands to 248, 252, 248.
    Image four;
    fill(four, 4, 4, FORMAT_DXT1, colourBlock(0xFFFF, 0x0000, {0xE4, 0, 0, 0}));
    ASSERT_TRUE(four.decompress());
    // Index 2 is (2 * 248 + 0 + 1) / 3 = 165 and index 3 is (248 + 2 * 0 + 1) / 3 = 83; without
    // the added 1 the latter would be 82.
    EXPECT_EQ(Bytes(four.pixels, four.pixels + 12), (Bytes{248, 252, 248, 0, 0, 0, 165, 168, 165, 83, 84, 83}));
}

TEST(Decompress, AlphaBlocksAndSmallLevels)
{
    // 2x2 DXT3: texel (0, 1) takes bits 16..19 of the alpha value.
    Image dxt3;
    // Each texel has four alpha bits and each row of the block 16, even if the picture is only two
    // texels wide. Row 0 reads 1 and 2 from 0x21, row 1 reads 5 and 15 from 0xF5; times 16 this
    // gives 16, 32, 80 and 240.
    Bytes block = {0x21, 0x43, 0xF5, 0x00, 0, 0, 0, 0};
    const Bytes colour = colourBlock(0x001F, 0x001F, {0, 0, 0, 0});
    block.insert(block.end(), colour.begin(), colour.end());
    fill(dxt3, 2, 2, FORMAT_DXT3, block);
    ASSERT_TRUE(dxt3.decompress());
    EXPECT_EQ(dxt3.format, FORMAT_RGBA8);
    EXPECT_EQ(Bytes(dxt3.pixels, dxt3.pixels + 16), (Bytes{0, 0, 248, 16, 0, 0, 248, 32, 0, 0, 248, 80, 0, 0, 248, 240}));

    // DXT5: codes 0..7 in the first row and row two, both alpha modes.
    for (bool eightAlphas : {true, false}) {
        // The order of the endpoints selects the mode: a0 > a1 gives six steps between them,
        // otherwise there are four steps plus fixed 0 and 255. Code 2 is (6 * 200 + 10) / 7 = 172
        // in the first mode and (4 * 10 + 200) / 5 = 48 in the second.
        const unsigned char a0 = eightAlphas ? 200 : 10, a1 = eightAlphas ? 10 : 200;
        // codes 0,1,2,3 | 4,5,6,7 in texels 0..7: 3 bits each, little-endian.
        const uint64_t codes = 0 | 1 << 3 | 2 << 6 | 3 << 9 | 4 << 12 | 5 << 15 | 6 << 18 | 7 << 21;
        Bytes b = {a0, a1};
        // Sixteen 3-bit codes take six bytes; the last eight texels have code 0.
        for (int i = 0; i < 6; i++) b.push_back((unsigned char)(codes >> (8 * i)));
        const Bytes c = colourBlock(0, 0, {0, 0, 0, 0});
        b.insert(b.end(), c.begin(), c.end());
        Image dxt5;
        fill(dxt5, 4, 4, FORMAT_DXT5, b);
        ASSERT_TRUE(dxt5.decompress());
        Bytes alphas;
        for (int i = 0; i < 8; i++) alphas.push_back(dxt5.pixels[4 * i + 3]);
        if (eightAlphas)
            EXPECT_EQ(alphas, (Bytes{200, 10, 172, 145, 118, 91, 64, 37}));
        else
            EXPECT_EQ(alphas, (Bytes{10, 200, 48, 86, 124, 162, 0, 255}));
    }
}

TEST(Decompress, EdgeBlocksAreCutToThePicture)
{
    // 5x5: four blocks, the right and bottom ones one texel wide.
    const unsigned colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    Bytes data;
    for (unsigned c : colours) {
        const Bytes b = colourBlock(c, c, {0, 0, 0, 0});
        data.insert(data.end(), b.begin(), b.end());
    }
    Image image;
    fill(image, 5, 5, FORMAT_DXT1, data);
    ASSERT_TRUE(image.decompress());
    const Bytes pixels = level(image, 0);
    ASSERT_EQ(pixels.size(), 75u);
    // A row is 15 bytes. Bytes 9 to 14 are texels 3 and 4 of the top row, on either side of the
    // border between the red and green blocks; byte 60 starts the bottom row, in the blue block.
    EXPECT_EQ(Bytes(pixels.begin() + 9, pixels.begin() + 15), (Bytes{248, 0, 0, 0, 252, 0}));
    EXPECT_EQ(Bytes(pixels.begin() + 60, pixels.begin() + 63), (Bytes{0, 0, 248}));
    EXPECT_EQ(Bytes(pixels.end() - 3, pixels.end()), (Bytes{248, 252, 248}));
}

TEST(Decompress, WholeChainAndPlainFormats)
{
    Image image;
    Bytes data;
    const unsigned colours[3] = {0xF800, 0x07E0, 0x001F};
    for (unsigned c : colours) {
        const Bytes b = colourBlock(c, c, {0, 0, 0, 0});
        data.insert(data.end(), b.begin(), b.end());
    }
    fill(image, 4, 4, FORMAT_DXT1, data, true);
    ASSERT_TRUE(image.decompress());
    EXPECT_EQ(image.levels, 3);
    // The 2x2 and 1x1 levels each have a block of their own and use only its top-left texels.
    EXPECT_EQ(level(image, 1), (Bytes{0, 252, 0, 0, 252, 0, 0, 252, 0, 0, 252, 0}));
    EXPECT_EQ(level(image, 2), (Bytes{0, 0, 248}));

    Image plain;
    fill(plain, 1, 1, FORMAT_RGB8, {1, 2, 3});
    unsigned char* before = plain.pixels;
    // Nothing to decompress counts as success, and the pixel buffer stays the same one.
    EXPECT_TRUE(plain.decompress());
    EXPECT_EQ(plain.pixels, before);
}

TEST(Resize, Filters)
{
    Image image;
    fill(image, 2, 2, FORMAT_I8, {10, 20, 30, 40}, true);
    ASSERT_TRUE(image.resize(4, 4, RESIZE_BILINEAR));
    EXPECT_EQ(image.levels, 1);
    // Corner pixels map to corner pixels, so two samples stretched to four advance by a third: 10,
    // 13, 16, 20. The result has no mipmaps although the source had room for a chain.
    EXPECT_EQ(level(image, 0), (Bytes{10, 13, 16, 20, 16, 19, 23, 26, 23, 26, 29, 33, 29, 33, 36, 39}));

    Image nearest;
    fill(nearest, 3, 1, FORMAT_RGB8, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(nearest.resize(2, 2, RESIZE_NEAREST));
    // The end pixels map to each other, so two columns out of three take the first and the last.
    EXPECT_EQ(level(nearest, 0), (Bytes{1, 2, 3, 7, 8, 9, 1, 2, 3, 7, 8, 9}));

    // One row stretched: no row below exists, every output row is the source row.
    Image line;
    fill(line, 2, 1, FORMAT_I8, {0, 255});
    ASSERT_TRUE(line.resize(3, 3, RESIZE_BILINEAR));
    EXPECT_EQ(level(line, 0), (Bytes{0, 127, 255, 0, 127, 255, 0, 127, 255}));

    // Shrinking to 1x1 samples the first pixel.
    Image shrink;
    fill(shrink, 2, 2, FORMAT_I8, {10, 20, 30, 40});
    ASSERT_TRUE(shrink.resize(1, 1, RESIZE_BICUBIC));
    EXPECT_EQ(level(shrink, 0), (Bytes{10}));
}

TEST(Resize, BicubicAndCubicInterpolate)
{
    EXPECT_EQ(cubicInterpolate(0, 10, 20, 30, 0), 10);
    // The last argument is a fraction in 128ths: 64 is half-way from 10 to 20. The outer two
    // values only shape the curve.
    EXPECT_EQ(cubicInterpolate(0, 10, 20, 30, 64), 15);
    EXPECT_EQ(cubicInterpolate(7, 7, 7, 7, 100), 7);
    // Overshoot on a step, clamped in the resize.
    EXPECT_GT(cubicInterpolate(0, 0, 255, 255, 96), 0);

    Image image;
    Bytes bytes;
    for (int i = 0; i < 16; i++) bytes.push_back((unsigned char)(i * 17));
    fill(image, 4, 4, FORMAT_I8, bytes);
    ASSERT_TRUE(image.resize(4, 4, RESIZE_BICUBIC)); // positions fall on source samples
    EXPECT_EQ(level(image, 0), bytes);

    Image step;
    fill(step, 4, 1, FORMAT_I8, {0, 0, 255, 255});
    // Seven samples over four advance by half a pixel, so output 3 falls at 1.5, between 0 and
    // 255.
    ASSERT_TRUE(step.resize(7, 1, RESIZE_BICUBIC));
    const Bytes out = level(step, 0);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 255);
    EXPECT_EQ(out[3], 127); // half-way between the two middle samples
}

TEST(Resize, Refusals)
{
    Image dxt;
    fill(dxt, 4, 4, FORMAT_DXT5, Bytes(16));
    // A refused resize must leave the image usable with its old size.
    EXPECT_FALSE(dxt.resize(8, 8, RESIZE_BILINEAR));
    EXPECT_EQ(dxt.width, 4);
    Image floats;
    fill(floats, 1, 1, FORMAT_I32F, Bytes(4));
    EXPECT_FALSE(floats.resize(2, 2, RESIZE_NEAREST));
    Image grey;
    fill(grey, 1, 1, FORMAT_I8, {5});
    EXPECT_FALSE(grey.resize(0, 2, RESIZE_NEAREST));
    EXPECT_FALSE(grey.resize(2, 2, 7));
}

TEST(Grayscale, WeightsAndOrder)
{
    for (bool rgbOrder : {true, false}) {
        Image image;
        fill(image, 2, 1, FORMAT_RGBA8, {255, 0, 0, 9, 0, 255, 0, 9});
        ASSERT_TRUE(image.toGrayscale(rgbOrder, true));
        EXPECT_EQ(image.format, FORMAT_I8);
        // Full red weighs 77, green 150 and blue 28. With the order reversed byte 0 counts as
        // blue, while green in the middle is unaffected; alpha is ignored.
        EXPECT_EQ(image.pixels[0], rgbOrder ? 77 : 28);
        EXPECT_EQ(image.pixels[1], 150);
    }
    Image chain;
    fill(chain, 2, 2, FORMAT_RGB8, Bytes(15, 255), true);
    ASSERT_TRUE(chain.toGrayscale(true, false));
    EXPECT_EQ(level(chain, 1), (Bytes{255}));
    Image grey;
    fill(grey, 1, 1, FORMAT_I8, {1});
    EXPECT_FALSE(grey.toGrayscale(true, true));
}

TEST(NormalMap, SobelAndApproximateLength)
{
    // Columns 25, 0, 0, 0 in every row: dx = 100 at x = 1, -100 at x = 3, flat elsewhere.
    Image image;
    Bytes heights(16, 0);
    // The Sobel weights 1, 2, 1 add up to 4, so a step of 25 gives a slope of 100. Neighbours wrap
    // around: x = 3 sees column 0 on its right, hence -100 there.
    for (int y = 0; y < 4; y++) heights[4 * y] = 25;
    fill(image, 4, 4, FORMAT_I8, heights);
    ASSERT_TRUE(image.toNormalMap(true));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    const Bytes row(image.pixels + 12, image.pixels + 24);
    // Components are centred on 127. A slope of 100 shifts x by 46 to 173 and lowers z from 254 to
    // 246; the opposite slope gives 127 - 46 = 81.
    EXPECT_EQ(row, (Bytes{127, 127, 254, 173, 127, 246, 127, 127, 254, 81, 127, 246}));

    Image swapped;
    fill(swapped, 4, 4, FORMAT_I8, heights);
    ASSERT_TRUE(swapped.toNormalMap(false));
    // False exchanges the first and third bytes, so z comes first and x last.
    EXPECT_EQ(Bytes(swapped.pixels + 3, swapped.pixels + 6), (Bytes{246, 127, 173}));

    // Vertical slope wraps from the last row to the first.
    Image rows;
    fill(rows, 1, 4, FORMAT_I8, {25, 0, 0, 0}, true);
    ASSERT_TRUE(rows.toNormalMap(true));
    EXPECT_EQ(Bytes(rows.pixels + 3, rows.pixels + 6), (Bytes{127, 173, 246}));
    EXPECT_EQ(rows.levels, 3);

    Image colour;
    fill(colour, 1, 1, FORMAT_RGB8, {1, 2, 3});
    EXPECT_FALSE(colour.toNormalMap(true));
}

TEST(LevelToAlpha, AlphaPerLevel)
{
    Image image;
    fill(image, 4, 4, FORMAT_RGB8, Bytes(63, 7), true);
    ASSERT_TRUE(image.levelToAlpha());
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(level(image, 0)[3], 255);
    EXPECT_EQ(level(image, 0)[0], 7);
    // Alpha falls evenly from 255 at level 0 to 0 at the last level; the middle of three gets
    // 127.5, rounded to 128.
    EXPECT_EQ(level(image, 1)[7], 128);
    EXPECT_EQ(level(image, 2), (Bytes{7, 7, 7, 0}));

    Image single;
    fill(single, 4, 4, FORMAT_RGB8, Bytes(48));
    EXPECT_FALSE(single.levelToAlpha());
}

TEST(AddOpaqueAlpha, EveryLevelKeepsItsColoursAndBecomesOpaque)
{
    Image image;
    Bytes texels;
    // 16 + 4 + 1 texels, each numbered in its colours, so a texel taken from the wrong place
    // shows. Level 1 starts at texel 16 and level 2 at texel 20.
    for (int i = 0; i < 21; i++) texels.insert(texels.end(), {(unsigned char)i, (unsigned char)(100 + i), (unsigned char)(200 + i)});
    fill(image, 4, 4, FORMAT_RGB8, texels, true);
    ASSERT_TRUE(image.addOpaqueAlpha());
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(image.levels, 3);
    EXPECT_EQ(level(image, 0).size(), 64u);
    EXPECT_EQ(level(image, 2), (Bytes{20, 120, 220, 255}));
    const Bytes first = level(image, 1);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 8), (Bytes{16, 116, 216, 255, 17, 117, 217, 255}));

    Image grey;
    fill(grey, 2, 2, FORMAT_I8, Bytes(4, 9));
    EXPECT_FALSE(grey.addOpaqueAlpha());
    EXPECT_EQ(grey.format, FORMAT_I8);
}
