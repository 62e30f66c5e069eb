// Mip level building by box filtering, in place in the reserved pixel block.
#include "assets/Image.h"
#include "assets/ImageBytes.h"

namespace {

// Halves a side rounding down but never below 1, so a chain runs 5, 2, 1, 1 while the longer side
// is still shrinking.
inline int half(int size) { return size > 1 ? size / 2 : 1; }

// Writes the next level of a w x h level right after it. The next level is
// max(1, w/2) x max(1, h/2): on odd sizes the last column or row is dropped.
template <int C>
void filterBytes(const unsigned char* src, unsigned char* dst, int w, int h)
{
    const int nw = half(w), nh = half(h);
    // A side of 1 has no neighbour, so its offset is 0 and the same pixel is read twice. The
    // divisor can then stay 4: in a 1-wide level, pixels a and b give (a + a + b + b) / 4. A fixed
    // offset would read past the level.
    const size_t right = w >= 2 ? C : 0;
    const size_t below = h >= 2 ? (size_t)w * C : 0;
    for (int y = 0; y < nh; y++) {
        // The row start is computed afresh because p does not end on a row boundary at odd widths:
        // with w = 5, two steps of two pixels leave it one pixel short.
        const unsigned char* p = src + (size_t)(2 * y) * w * C;
        for (int x = 0; x < nw; x++, p += 2 * C, dst += C) {
            // Adding 2 before the shift rounds to nearest: 10, 11, 11, 11 sum to 43, and 45 >> 2
            // gives 11 where plain truncation would give 10.
            for (int c = 0; c < C; c++)
                dst[c] = (unsigned char)((p[c] + p[c + right] + p[c + below] + p[c + right + below] + 2) >> 2);
        }
    }
}

// Same walk as filterBytes, but the offsets count floats, not bytes, since both pointers are
// converted first. The mean is not rounded or clamped, so values outside 0 to 1 pass through.
template <int C>
void filterFloats(const unsigned char* srcBytes, unsigned char* dstBytes, int w, int h)
{
    const float* src = (const float*)srcBytes;
    float* dst = (float*)dstBytes;
    const int nw = half(w), nh = half(h);
    const size_t right = w >= 2 ? C : 0;
    const size_t below = h >= 2 ? (size_t)w * C : 0;
    for (int y = 0; y < nh; y++) {
        const float* p = src + (size_t)(2 * y) * w * C;
        for (int x = 0; x < nw; x++, p += 2 * C, dst += C) {
            for (int c = 0; c < C; c++) dst[c] = (p[c] + p[c + right] + p[c + below] + p[c + right + below]) * 0.25f;
        }
    }
}

// Works on packed 16-bit pixels, so here the offsets are in bytes, two for each pixel.
void filter565(const unsigned char* src, unsigned char* dst, int w, int h)
{
    const int nw = half(w), nh = half(h);
    const size_t right = w >= 2 ? 2 : 0;
    const size_t below = h >= 2 ? (size_t)w * 2 : 0;
    for (int y = 0; y < nh; y++) {
        const unsigned char* p = src + (size_t)(2 * y) * w * 2;
        for (int x = 0; x < nw; x++, p += 4, dst += 2) {
            const unsigned v[4] = {get16(p), get16(p + right), get16(p + below), get16(p + right + below)};
            unsigned r = 0, g = 0, b = 0;
            // The three fields are summed apart, as adding whole words would let blue carry into
            // green and green into red.
            for (unsigned s : v) {
                r += s >> 11;
                g += (s >> 5) & 63;
                b += s & 31;
            }
            // The divisions round down, so blues 1, 1, 1, 0 give 0. The sums reach at most 124,
            // 252 and 124, so each quotient fits its field again without masking.
            put16(dst, (r / 4) << 11 | (g / 4) << 5 | b / 4);
        }
    }
}

void filterLevel(PixelFormat format, const unsigned char* src, unsigned char* dst, int w, int h)
{
    switch (format) {
    case FORMAT_I8: filterBytes<1>(src, dst, w, h); break;
    case FORMAT_RGB8: filterBytes<3>(src, dst, w, h); break;
    case FORMAT_RGBA8: filterBytes<4>(src, dst, w, h); break;
    case FORMAT_I32F: filterFloats<1>(src, dst, w, h); break;
    case FORMAT_RGB32F: filterFloats<3>(src, dst, w, h); break;
    case FORMAT_RGBA32F: filterFloats<4>(src, dst, w, h); break;
    case FORMAT_RGB565: filter565(src, dst, w, h); break;
    // Other formats write nothing; Image::createMipMaps() turns compressed and empty pictures away
    // before it gets here.
    default: break;
    }
}

// 2x2x2 box filter of a w x h x d level of bpp one-byte channels, written right after it.
void filterVolume(const unsigned char* src, unsigned char* dst, int w, int h, int d, int bpp)
{
    const int nw = half(w), nh = half(h), nd = half(d);
    const size_t right = w >= 2 ? bpp : 0;
    const size_t below = h >= 2 ? (size_t)w * bpp : 0;
    // Distance to the same pixel one slice deeper. At depth 1 it is 0, so the slice is counted
    // twice and dividing by 8 still gives the mean of its four pixels.
    const size_t behind = d >= 2 ? (size_t)w * h * bpp : 0;
    for (int z = 0; z < nd; z++) {
        for (int y = 0; y < nh; y++) {
            // Starts at row 2y of slice 2z, where a slice is h rows of w pixels.
            const unsigned char* p = src + ((size_t)(2 * z) * h + 2 * y) * w * bpp;
            for (int x = 0; x < nw; x++, p += 2 * bpp) {
                for (int c = 0; c < bpp; c++, dst++) {
                    const unsigned char* q = p + c;
                    unsigned sum = q[0] + q[right] + q[below] + q[right + below];
                    q += behind;
                    // Adds the four samples of the deeper slice. Eight bytes sum to at most 2040,
                    // and (2040 + 4) >> 3 is 255, so the rounded result fits a byte.
                    sum += q[0] + q[right] + q[below] + q[right + below];
                    *dst = (unsigned char)((sum + 4) >> 3);
                }
            }
        }
    }
}

} // namespace

// Rebuilds every level below the first from level 0, overwriting those already there. Returns
// false, with nothing filtered, for compressed or empty pictures or when the room cannot be had.
bool Image::createMipMaps()
{
    if (isCompressedFormat(format) || format == FORMAT_NONE || !pixels) return false;
    const int full = getFullLevelCount();
    if (levels < full) {
        // Must come before the level pointer is taken from pixels, so that a block that moved is
        // picked up. The level count is raised only once the room exists.
        if (!reserveFullChain()) return false;
        levels = full;
    }
    const int bpp = getStorageSize(format);
    unsigned char* level = pixels;
    int w = width, h = height;
    // Each pass reads the level the last one wrote. A 4 x 2 picture goes to 2 x 1 and then 1 x 1,
    // with the levels starting at pixels 0, 8 and 10. A 1 x 1 picture needs no pass.
    while (w > 1 || h > 1) {
        unsigned char* next = level + (size_t)w * h * bpp;
        filterLevel(format, level, next, w, h);
        level = next;
        w = half(w);
        h = half(h);
    }
    return true;
}

bool Image3D::createMipMaps()
{
    if (!pixels || bytesPerPixel <= 0) return false;
    const int full = getFullLevelCount();
    if (levels < full) {
        // Size of the levels present now, passed along when the block grows. A level count below 1
        // still counts as one, since level 0 is there whenever pixels is set.
        const size_t held = (size_t)getByteSize(0, levels < 1 ? 1 : levels);
        if (!growPixelBlock(pixels, ownsPixels, (size_t)getByteSize(0, full), held)) return false;
        levels = full;
    }
    unsigned char* level = pixels;
    int w = width, h = height, d = depth;
    // Goes on until all three sides are 1, and sides that get there early stay at 1: 4 x 2 x 1
    // becomes 2 x 1 x 1, then 1 x 1 x 1.
    while (w > 1 || h > 1 || d > 1) {
        unsigned char* next = level + (size_t)w * h * d * bytesPerPixel;
        filterVolume(level, next, w, h, d, bytesPerPixel);
        level = next;
        w = half(w);
        h = half(h);
        d = half(d);
    }
    return true;
}

namespace {

// One tint in two forms: a mask per channel for unpacked pixels, and a 5-6-5 mask for RGB565
// pixels and S3TC endpoints.
struct MipColour {
    unsigned char bytes[4];
    uint16_t mask16;
};

// The fourth byte is 255 throughout, so tinting leaves alpha as it was.
const MipColour mipColours[6] = {
    {{255, 0, 0, 255}, 0xF800},   // red
    {{0, 255, 0, 255}, 0x07E0},   // green
    {{0, 0, 255, 255}, 0x001F},   // blue
    {{255, 255, 0, 255}, 0xFFE0}, // yellow
    {{255, 0, 255, 255}, 0xF81F}, // magenta
    {{0, 255, 255, 255}, 0x07FF}, // cyan
};

// Masks the endpoints of one S3TC colour block, keeping its colour mode.
void maskColourBlock(unsigned char* block, uint16_t mask)
{
    unsigned c0 = get16(block), c1 = get16(block + 2);
    // In DXT1 the order of the endpoints selects the mode: first greater than second means four
    // colours, otherwise three and transparent black. Masking can turn the order round: 0x0801 and
    // 0x07E0 under the green mask become 0 and 0x07E0.
    const bool wasFourColour = c0 > c1;
    c0 &= mask;
    c1 &= mask;
    if ((c0 > c1) != wasFourColour) {
        unsigned t = c0;
        c0 = c1;
        c1 = t;
        if (wasFourColour) {
            if (c0 == c1) c0++;
            // Flips the low bit of each of the 16 two-bit indices, exchanging 0 with 1 and 2 with
            // 3, so that pixels follow their endpoints to the new places.
            for (int i = 4; i < 8; i++) block[i] ^= 0x55;
        }
    }
    put16(block, c0);
    put16(block + 2, c1);
}

void tintLevel(unsigned char* data, int w, int h, PixelFormat format, const MipColour& colour)
{
    const size_t pixelCount = (size_t)w * h;
    switch (format) {
    case FORMAT_RGB8:
    case FORMAT_RGBA8: {
        // The masks are 0 or 255, so each channel is either cleared or kept whole.
        const int c = getChannelCount(format);
        for (size_t i = 0; i < pixelCount; i++, data += c)
            for (int j = 0; j < c; j++) data[j] &= colour.bytes[j];
        break;
    }
    case FORMAT_RGB32F:
    case FORMAT_RGBA32F: {
        // Float channels are kept where the colour has them and cleared elsewhere.
        const int c = getChannelCount(format);
        float* f = (float*)data;
        for (size_t i = 0; i < pixelCount; i++, f += c)
            for (int j = 0; j < c; j++)
                if (!colour.bytes[j]) f[j] = 0.0f;
        break;
    }
    case FORMAT_RGB565:
        for (size_t i = 0; i < pixelCount; i++, data += 2) put16(data, get16(data) & colour.mask16);
        break;
    case FORMAT_DXT1:
    case FORMAT_DXT3:
    case FORMAT_DXT5: {
        // Blocks cover 4 x 4 pixels and partial ones count in full: 10 x 6 takes 3 * 2 = 6 blocks,
        // and a 1 x 1 level still takes one.
        const size_t blocks = (size_t)((w + 3) / 4) * ((h + 3) / 4);
        const int blockSize = getStorageSize(format);
        // DXT3 and DXT5 blocks begin with 8 bytes of alpha, which must be stepped over; a DXT1
        // block is colour data alone.
        unsigned char* colourPart = data + (format == FORMAT_DXT1 ? 0 : 8);
        for (size_t i = 0; i < blocks; i++, colourPart += blockSize) maskColourBlock(colourPart, colour.mask16);
        break;
    }
    default: break;
    }
}

} // namespace

// Tints the smaller levels in place so that the level in use shows on screen. Level 0 keeps its
// colours, and the six tints repeat, so level 7 is red again like level 1. For uncompressed
// pictures createMipMaps() undoes it by filtering anew.
bool Image::colorMipMaps()
{
    const int channels = getChannelCount(format);
    if ((channels != 3 && channels != 4) || levels < 2 || !pixels) return false;
    for (int level = 1; level < levels; level++)
        tintLevel(getLevelData(level), getWidth(level), getHeight(level), format, mipColours[(level - 1) % 6]);
    return true;
}
