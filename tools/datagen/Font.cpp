#include "tools/datagen/Textures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Reach of the dark rim around the ink, and the ink's distance from the
// cell's sides: the rim and two free columns, so neighbours never touch.
const int RIM = 2;
const int MARGIN = RIM + 2;
// Share of a cell's width the font's advance fills: a monospaced glyph
// drawn at its natural width would fill only about 60% of a square cell.
const float ADVANCE_SHARE = 0.97f;

// Pixel width of the font whose advance fills the share of a cell.
FT_UInt fillingWidth(FT_Face face, int height, int cell)
{
    FT_Set_Pixel_Sizes(face, FT_UInt(height), FT_UInt(height));
    if (FT_Load_Char(face, '0', FT_LOAD_DEFAULT) != 0 || face->glyph->advance.x <= 0) return FT_UInt(height);
    const float advance = float(face->glyph->advance.x) / 64.f;
    return FT_UInt(float(height) * ADVANCE_SHARE * float(cell) / advance + 0.5f);
}

// Renders the glyph of Latin-1 code into its cell of the coverage grid, its
// advance centred; a glyph wider than the cell's room is narrowed to fit.
void drawGlyph(FT_Face face, int code, int cell, int baseline, FT_UInt width, FT_UInt height,
               std::vector<float>& coverage, int stride)
{
    const int room = cell - 2 * MARGIN;
    FT_Set_Pixel_Sizes(face, width, height);
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return;
    if (int(face->glyph->bitmap.width) > room) {
        FT_Set_Pixel_Sizes(face, FT_UInt(width * unsigned(room) / face->glyph->bitmap.width), height);
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    int cellX = (code % 16) * cell, cellY = (code / 16) * cell;
    int advance = int(slot->advance.x >> 6);
    int left = cellX + (cell - advance) / 2 + slot->bitmap_left;
    left = std::max(cellX + MARGIN, std::min(left, cellX + cell - MARGIN - int(bitmap.width)));
    int top = cellY + baseline - slot->bitmap_top;
    for (unsigned r = 0; r < bitmap.rows; r++)
        for (unsigned c = 0; c < bitmap.width; c++) {
            int x = left + int(c), y = top + int(r);
            // Glyphs stay inside their own cell.
            if (x < cellX || x >= cellX + cell || y < cellY || y >= cellY + cell) continue;
            coverage[size_t(y) * stride + x] = bitmap.buffer[r * unsigned(bitmap.pitch) + c] / 255.f;
        }
}

} // namespace

bool fontPicture(const char* fontPath, int cell, Picture& out)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    if (FT_New_Face(library, fontPath, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    const int size = cell * 16;
    std::vector<float> coverage(size_t(size) * size, 0.f);
    // Leave a rim of two pixels around the tallest glyphs; widen the glyphs to
    // fill most of the square cell.
    const FT_UInt height = FT_UInt(cell - 6), width = fillingWidth(face, int(height), cell);
    FT_Set_Pixel_Sizes(face, width, height);
    int ascender = int(face->size->metrics.ascender >> 6), descender = int(-face->size->metrics.descender >> 6);
    int baseline = (cell - ascender - descender) / 2 + ascender;
    for (int code = 33; code < 256; code++)
        if (code < 127 || code > 160) drawGlyph(face, code, cell, baseline, width, height, coverage, size);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // White glyphs on a soft dark rim, so the text reads over any background.
    out.width = out.height = size;
    out.channels = 4;
    out.pixels.assign(size_t(size) * size * 4, 0);
    const int reach = RIM;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float rim = 0;
            for (int dy = -reach; dy <= reach; dy++)
                for (int dx = -reach; dx <= reach; dx++) {
                    int sx = x + dx, sy = y + dy;
                    // The rim stays inside the cell too.
                    if (sx < 0 || sy < 0 || sx >= size || sy >= size || sx / cell != x / cell || sy / cell != y / cell)
                        continue;
                    float fall = 1 - std::hypot(float(dx), float(dy)) / (float(reach) + 0.8f);
                    rim = std::max(rim, coverage[size_t(sy) * size + sx] * std::max(fall, 0.f));
                }
            float ink = coverage[size_t(y) * size + x];
            float alpha = std::max(ink, 0.85f * std::min(1.f, rim * 1.6f));
            unsigned char* p = &out.pixels[(size_t(y) * size + x) * 4];
            unsigned char white = static_cast<unsigned char>(alpha > 0 ? 255 * ink / alpha + 0.5f : 255);
            p[0] = p[1] = p[2] = white;
            p[3] = static_cast<unsigned char>(255 * alpha + 0.5f);
        }
    return true;
}
