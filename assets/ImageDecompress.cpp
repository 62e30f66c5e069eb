// Software decoding of S3TC (DXT1, DXT3, DXT5) levels into 8-bit pixels.
#include "assets/Image.h"
#include "assets/ImageBytes.h"

#include <cstdlib>
#include <cstring>

namespace {

// Copying with memcpy avoids an unaligned access, and the swap on big-endian machines keeps byte 0
// in the lowest bits, which the shifts in blockAlpha count on.
inline uint64_t read64(const unsigned char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// The four colours of a colour block as little-endian words: red, green, blue, 0.
void blockPalette(const unsigned char* block, bool allowThreeColour, uint32_t palette[4])
{
    const unsigned c0 = get16(block), c1 = get16(block + 2);
    unsigned rgb[4][3];
    const unsigned e[2] = {c0, c1};
    for (int i = 0; i < 2; i++) {
        // The 5-6-5 fields are scaled by shifting alone, so full red or blue becomes 248 and full
        // green 252.
        rgb[i][0] = (e[i] >> 11) * 8;
        rgb[i][1] = ((e[i] >> 5) & 63) * 4;
        rgb[i][2] = (e[i] & 31) * 8;
    }
    // The order of the two raw 16-bit endpoints selects the mode. Blocks that carry separate alpha
    // always use four colours.
    const bool fourColour = !allowThreeColour || c0 > c1;
    for (int c = 0; c < 3; c++) {
        const unsigned a = rgb[0][c], b = rgb[1][c];
        // With reds of 248 and 0, four-colour mode gives 165 and 83 in between. Three-colour mode
        // gives one average, 124, and black as the last entry.
        rgb[2][c] = fourColour ? (2 * a + b + 1) / 3 : (a + b + 1) / 2;
        rgb[3][c] = fourColour ? (a + 2 * b + 1) / 3 : 0;
    }
    for (int i = 0; i < 4; i++) palette[i] = rgb[i][0] | rgb[i][1] << 8 | rgb[i][2] << 16;
}

// Alphas of the 16 texels of a DXT3 or DXT5 alpha part, in row order.
void blockAlpha(const unsigned char* block, PixelFormat format, unsigned char alpha[16])
{
    if (format == FORMAT_DXT3) {
        const uint64_t a = read64(block);
        // Four bits per texel, lowest first, times 16: code 15 becomes 240.
        for (int i = 0; i < 16; i++) alpha[i] = (unsigned char)(((a >> (4 * i)) & 15) * 16);
        return;
    }
    const unsigned a0 = block[0], a1 = block[1];
    unsigned char table[8];
    table[0] = (unsigned char)a0;
    table[1] = (unsigned char)a1;
    // The endpoint order again selects the mode. With 255 and 0 there are six blends, from 218
    // down to 36; otherwise there are four blends, and codes 6 and 7 mean 0 and 255.
    if (a0 > a1) {
        for (int k = 2; k < 8; k++) table[k] = (unsigned char)(((8 - k) * a0 + (k - 1) * a1) / 7);
    } else {
        for (int k = 2; k < 6; k++) table[k] = (unsigned char)(((6 - k) * a0 + (k - 1) * a1) / 5);
        table[6] = 0;
        table[7] = 255;
    }
    // Drops the two endpoint bytes, leaving 48 bits: sixteen 3-bit codes, the first texel lowest.
    const uint64_t codes = read64(block) >> 16;
    for (int i = 0; i < 16; i++) alpha[i] = table[(codes >> (3 * i)) & 7];
}

// Decodes one w x h level of blocks into C-channel pixels.
template <int C>
void decodeLevel(const unsigned char* src, unsigned char* dst, int w, int h, PixelFormat format)
{
    // Three channels mean DXT1 with 8-byte blocks; the others put 8 bytes of alpha before the 8 of
    // colour.
    const int blockSize = C == 3 ? 8 : 16;
    // Rounds up, so a 5 x 5 level has 2 x 2 blocks, and the right-hand ones fill a single column.
    const int blocksWide = (w + 3) / 4, blocksHigh = (h + 3) / 4;
    const size_t rowBytes = (size_t)w * C;
    uint32_t palette[4];
    unsigned char alpha[16];
    for (int by = 0; by < blocksHigh; by++) {
        for (int bx = 0; bx < blocksWide; bx++, src += blockSize) {
            const unsigned char* colour = src;
            if (C == 4) {
                blockAlpha(src, format, alpha);
                colour += 8;
            }
            blockPalette(colour, C == 3, palette);
            // Blocks on the right and bottom edges are cut to the picture.
            const int cw = w - 4 * bx < 4 ? w - 4 * bx : 4, ch = h - 4 * by < 4 ? h - 4 * by : 4;
            unsigned char* out = dst + (size_t)(4 * by) * rowBytes + (size_t)(4 * bx) * C;
            for (int y = 0; y < ch; y++, out += rowBytes) {
                // One byte per row of texels, two bits each, with the leftmost texel in the lowest
                // bits.
                const unsigned bits = colour[4 + y];
                unsigned char* p = out;
                for (int x = 0; x < cw; x++, p += C) {
                    uint32_t texel = palette[(bits >> (2 * x)) & 3];
                    // The palette leaves the top byte 0, so alpha can be joined with a plain OR.
                    if (C == 4) texel |= (uint32_t)alpha[4 * y + x] << 24;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
                    texel = __builtin_bswap32(texel);
#endif
                    // Copies exactly C bytes, so a three-channel pixel never spills into the next
                    // one or past the end of the buffer.
                    std::memcpy(p, &texel, C);
                }
            }
        }
    }
}

} // namespace

// Plain formats succeed untouched. Each stored level is decoded into a new block, and if that
// cannot be allocated the image stays compressed.
bool Image::decompress()
{
    if (!isCompressedFormat(format)) return true;
    if (!pixels) return false;
    const PixelFormat newFormat = format == FORMAT_DXT1 ? FORMAT_RGB8 : FORMAT_RGBA8;
    unsigned char* buffer = (unsigned char*)std::malloc((size_t)getByteSize(0, levels, newFormat));
    if (!buffer) return false;
    for (int i = 0; i < levels; i++) {
        const unsigned char* src = getLevelData(i);
        unsigned char* dst = buffer + getByteSize(0, i, newFormat);
        if (newFormat == FORMAT_RGB8)
            decodeLevel<3>(src, dst, getWidth(i), getHeight(i), format);
        else
            decodeLevel<4>(src, dst, getWidth(i), getHeight(i), format);
    }
    // Changed after the last level is read, since getLevelData computes compressed offsets from
    // the old format.
    format = newFormat;
    adoptPixels(buffer);
    return true;
}
