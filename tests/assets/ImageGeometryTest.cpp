/*
 * Checks the size arithmetic behind mipmap chains (level counts, byte offsets, byte sizes) for
 * flat images and volumes, plus channel counts, power-of-two rounding and red-blue swapping. The
 * tests attach a buffer to an image and compare the results with sums worked out by hand. Pixel
 * contents matter only for the borrowed buffer and the swap.
 */
#include "assets/Image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// The tests don't free the result themselves; they hand it to an Image or Image3D.
unsigned char* block(int bytes) { return (unsigned char*)std::calloc(bytes, 1); }

} // namespace

TEST(ImageGeometry, EmptyImage)
{
    Image image;
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.levels, 0);
    EXPECT_EQ(image.format, FORMAT_NONE);
    EXPECT_TRUE(image.ownsPixels);
    EXPECT_EQ(image.getFullLevelCount(), 0);
    EXPECT_EQ(image.getByteSize(0, 1), 0);
    EXPECT_EQ(image.getLevelData(0), nullptr);
}

TEST(ImageGeometry, SinglePixelChain)
{
    Image image;
    image.setPixels(block(4), 1, 1, FORMAT_RGBA8, true, true);
    EXPECT_EQ(image.getFullLevelCount(), 1);
    EXPECT_EQ(image.levels, 1);
    // Level counts beyond the chain are cut to it, even INT_MAX: one 1x1 RGBA8 level stays at 4
    // bytes.
    EXPECT_EQ(image.getByteSize(0, 1000), 4);
    EXPECT_EQ(image.getByteSize(0, INT_MAX), 4);
}

TEST(ImageGeometry, WideChainLevels)
{
    Image image;
    image.setPixels(block(3 * 21846), 256, 64, FORMAT_RGB8, true, true);
    EXPECT_EQ(image.getFullLevelCount(), 9);
    EXPECT_EQ(image.levels, 9);
    // Levels 0 to 7 hold 16384 + 4096 + 1024 + 256 + 64 + 16 + 4 + 2 = 21846 pixels of 3 bytes.
    EXPECT_EQ(image.getLevelData(8) - image.pixels, 65538);
    EXPECT_EQ(image.getByteSize(8, 1), 3);
    EXPECT_EQ(image.getLevelData(9), nullptr);
    EXPECT_EQ(image.getWidth(6), 4);
    EXPECT_EQ(image.getHeight(6), 1);
    // Halving 256 twenty times would reach 0, but a side stops at 1.
    EXPECT_EQ(image.getWidth(20), 1);
    EXPECT_EQ(image.getPixelCount(0, INT_MAX), 21847);
    // A first level past the chain counts as one 1x1 level.
    EXPECT_EQ(image.getByteSize(12, 5), 3);
    EXPECT_EQ(image.getByteSize(0, 2, FORMAT_RGBA32F), 16 * (256 * 64 + 128 * 32));
}

TEST(ImageGeometry, CompressedChains)
{
    Image image;
    image.setPixels(block(24), 4, 4, FORMAT_DXT1, true, true);
    EXPECT_EQ(image.levels, 3);
    // A level smaller than a block still takes a whole one: 4x4, 2x2 and 1x1 need 8 bytes each in
    // DXT1 and 16 in DXT5.
    EXPECT_EQ(image.getByteSize(0, 3), 24);
    EXPECT_EQ(image.getByteSize(0, 3, FORMAT_DXT5), 48);
    EXPECT_EQ(image.getLevelData(2) - image.pixels, 16);
    EXPECT_EQ(image.getByteSize(0, 1, FORMAT_RGB565), 32);
}

TEST(ImageGeometry, FormatTable)
{
    // Indexed by the numeric value of PixelFormat, so reordering the enum breaks this table.
    const int channels[] = {0, 1, 3, 4, 1, 3, 4, 3, 3, 4, 4};
    for (int f = 0; f <= 10; f++) EXPECT_EQ(getChannelCount((PixelFormat)f), channels[f]) << f;
    EXPECT_EQ(getChannelCount((PixelFormat)11), 0);
    EXPECT_EQ(getChannelCount((PixelFormat)-1), 0);
    Image image;
    image.setPixels(block(16), 2, 2, (PixelFormat)42, true, false);
    EXPECT_EQ(image.getByteSize(0, 1), 0);
}

TEST(ImageGeometry, ReleaseOfBorrowedBuffer)
{
    unsigned char borrowed[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Image image;
    image.setPixels(borrowed, 2, 2, FORMAT_RGB8, false, false);
    // The buffer lives on the stack, so release() must drop it without freeing it. Size and format
    // survive until clear().
    image.release();
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_TRUE(image.ownsPixels);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.format, FORMAT_RGB8);
    EXPECT_EQ(borrowed[11], 12);
    image.clear();
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.levels, 0);
    EXPECT_EQ(image.format, FORMAT_NONE);
}

TEST(ImageGeometry, NearestPowerOfTwo)
{
    // Ties go up: 3 becomes 4, 6 becomes 8 and 768 becomes 1024, while 640 is nearer to 512.
    const int cases[][2] = {{1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {640, 512}, {768, 1024}, {480, 512}, {1024, 1024}};
    for (const auto& c : cases) EXPECT_EQ(nearestPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(ImageGeometry, SwapRedBlue)
{
    unsigned char data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    swapRedBlue(data, 2, 4);
    const unsigned char expected[] = {3, 2, 1, 4, 7, 6, 5, 8};
    for (int i = 0; i < 8; i++) EXPECT_EQ(data[i], expected[i]);
}

TEST(ImageGeometry, VolumeChain)
{
    Image3D volume;
    volume.width = 4;
    volume.height = 2;
    volume.depth = 8;
    volume.bytesPerPixel = 3;
    // The longest side sets the count: depth 8 halves to 1 in three steps, giving four levels.
    volume.levels = volume.getFullLevelCount();
    EXPECT_EQ(volume.levels, 4);
    // 4x2x8, 2x1x4, 1x1x2, 1x1x1
    EXPECT_EQ(volume.getByteSize(0, INT_MAX), 3 * (64 + 8 + 2 + 1));
    EXPECT_EQ(volume.getLevelData(0), nullptr);
    volume.pixels = block(volume.getByteSize(0, INT_MAX));
    EXPECT_EQ(volume.getLevelData(2) - volume.pixels, 3 * 72);
    EXPECT_EQ(volume.getLevelData(4), nullptr);
}
