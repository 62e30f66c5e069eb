// The generated textures, read back with the project's image readers.
#include "assets/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("ZORVA_BIN_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

// Mean of red + green + blue over the (2 r + 1)^2 texels of level around (x, y).
int luminance(const Image& image, int level, int x, int y, int r)
{
    const int width = image.getWidth(level);
    int sum = 0;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            const unsigned char* p = image.getLevelData(level) + (size_t(y + dy) * width + x + dx) * 3;
            sum += p[0] + p[1] + p[2];
        }
    return sum / ((2 * r + 1) * (2 * r + 1));
}

// Loads a square texture file and checks its format, size and level count.
void loadSquare(Image& image, const char* name, int mipMode, PixelFormat format, int size, int levels)
{
    ASSERT_TRUE(image.load(dataPath(name).c_str(), true, mipMode)) << name;
    EXPECT_EQ(image.format, format);
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    EXPECT_EQ(image.levels, levels);
}

TEST(BoardTexture, LoadsWithItsMipChainAndDarkFirstSquare)
{
    Image board;
    // The chain as stored, not rebuilt.
    loadSquare(board, "Textures/ChessBoard4.dds", MIPMAPS_RESERVE, FORMAT_RGB8, 2048, 12);
    ASSERT_FALSE(HasFailure());

    // Texel of world (x, z): s = (x + 256) / 512, t = (256 - z) / 512, row 0 at t = 0.
    // Level 0 and level 5 (a square is 6 texels there): every level holds the board.
    for (int level : {0, 5}) {
        const int size = board.getWidth(level), r = level == 0 ? 16 : 1;
        auto texel = [&](float x, float z) {
            return luminance(board, level, int((x + 256) / 512 * size), int((256 - z) / 512 * size), r);
        };
        auto square = [&](int column, int row) { return texel((column - 3.5f) * 48, (row - 3.5f) * 48); };
        for (int row = 0; row < 8; row++)
            for (int column = 0; column < 8; column++) {
                bool dark = (row + column) % 2 == 0;
                if (dark) EXPECT_LT(square(column, row), 200) << level << ": " << column << "," << row;
                else EXPECT_GT(square(column, row), 450) << level << ": " << column << "," << row;
            }
        // The frame, outside -192..192, is neither square colour.
        for (float edge : {-230.f, 230.f}) {
            int frame = texel(edge, 0);
            EXPECT_GT(frame, 100) << level;
            EXPECT_LT(frame, 400) << level;
        }
    }
}

TEST(TurbulenceVolume, LoadsAsOneByteCubeThatTiles)
{
    Image3D volume;
    ASSERT_TRUE(volume.loadDDS(dataPath("Textures/Turb32.dds").c_str()));
    EXPECT_EQ(volume.width, 32);
    EXPECT_EQ(volume.height, 32);
    EXPECT_EQ(volume.depth, 32);
    EXPECT_EQ(volume.bytesPerPixel, 1);
    EXPECT_EQ(volume.levels, 1);
    ASSERT_TRUE(volume.createMipMaps());
    EXPECT_EQ(volume.levels, 6);

    // Across each face the step is no larger than between neighbours inside.
    const unsigned char* v = volume.getLevelData(0);
    auto at = [&](int x, int y, int z) { return int(v[(size_t(z) * 32 + y) * 32 + x]); };
    for (int axis = 0; axis < 3; axis++) {
        double wrap = 0, inside = 0;
        for (int a = 0; a < 32; a++)
            for (int b = 0; b < 32; b++) {
                auto sample = [&](int k) { return axis == 0 ? at(k, a, b) : axis == 1 ? at(a, k, b) : at(a, b, k); };
                wrap += std::abs(sample(31) - sample(0));
                inside += std::abs(sample(15) - sample(16));
            }
        EXPECT_LT(wrap, inside * 1.5) << "axis " << axis;
        EXPECT_GT(inside, 0);
    }
}

// Rows of the cell of byte code, top row first, as the coverage of each row.
std::vector<int> cellRows(const Image& font, int code)
{
    const int cell = font.width / 16;
    std::vector<int> rows(cell, 0);
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++) {
            const unsigned char* p =
                font.getLevelData(0) + (size_t((code / 16) * cell + y) * font.width + (code % 16) * cell + x) * 4;
            rows[y] += p[3] == 255 && p[0] == 255 ? 1 : 0; // solid ink only
        }
    return rows;
}

TEST(FontTexture, GlyphGridIndexedByCode)
{
    Image font;
    loadSquare(font, "Textures/font2.dds", MIPMAPS_CREATE, FORMAT_RGBA8, 512, 10);
    ASSERT_FALSE(HasFailure());

    auto ink = [&](int code) {
        int sum = 0;
        for (int r : cellRows(font, code)) sum += r;
        return sum;
    };
    EXPECT_EQ(ink(' '), 0);
    EXPECT_EQ(ink(10), 0);
    for (int code : {int('A'), int('0'), int('g'), int('#'), 0xE9}) EXPECT_GT(ink(code), 10) << code;
    // 'T' has its bar at the top of its cell and '_' sits at the bottom.
    std::vector<int> t = cellRows(font, 'T');
    int widest = int(std::max_element(t.begin(), t.end()) - t.begin());
    EXPECT_LT(widest, int(t.size()) / 2);
    std::vector<int> underscore = cellRows(font, '_');
    for (size_t y = 0; y < underscore.size() / 2; y++) EXPECT_EQ(underscore[y], 0);
}

// First and last column of the cell of code holding any alpha, or {-1, -1}.
std::pair<int, int> cellColumns(const Image& font, int code)
{
    const int cell = font.width / 16;
    std::pair<int, int> span(-1, -1);
    for (int x = 0; x < cell; x++)
        for (int y = 0; y < cell; y++) {
            size_t texel = size_t((code / 16) * cell + y) * font.width + (code % 16) * cell + x;
            if (font.getLevelData(0)[texel * 4 + 3] == 0) continue;
            if (span.first < 0) span.first = x;
            span.second = x;
        }
    return span;
}

TEST(FontTexture, GlyphsFillMostOfTheirCellWithoutTouchingItsSides)
{
    Image font;
    loadSquare(font, "Textures/font2.dds", MIPMAPS_CREATE, FORMAT_RGBA8, 512, 10);
    ASSERT_FALSE(HasFailure());
    const int cell = font.width / 16;
    // Digits and letters with their rim: 80 to 90% of the cell, about centred.
    for (int code : {int('0'), int('2'), int('5'), int('8'), int('A'), int('H'), int('n')}) {
        std::pair<int, int> span = cellColumns(font, code);
        int width = span.second - span.first + 1;
        EXPECT_GE(width, cell * 8 / 10) << char(code);
        EXPECT_LE(width, cell * 9 / 10) << char(code);
        EXPECT_LE(std::abs(span.first - (cell - 1 - span.second)), 2) << char(code);
    }
    // No glyph, however wide, reaches the first or last column of its cell.
    for (int code = 33; code < 256; code++) {
        std::pair<int, int> span = cellColumns(font, code);
        if (span.first < 0) continue;
        EXPECT_GT(span.first, 0) << code;
        EXPECT_LT(span.second, cell - 1) << code;
    }
}

} // namespace
