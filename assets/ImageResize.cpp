// Resampling of level 0 to a new size: nearest, bilinear or bicubic, in fixed point.
#include "assets/Image.h"

#include <cstdlib>

namespace {

// Source position of output index i in fixed point with the given scale (0 for a size of 1).
inline int64_t sourcePosition(int i, int oldSize, int newSize, int scale)
{
    // Without this the division below would be by zero.
    if (newSize <= 1) return 0;
    // The first and last outputs land exactly on the first and last source pixels: going from 5 to
    // 3 at scale 256 gives 0, 512 and 1024, which are pixels 0, 2 and 4. The product is 64-bit so
    // that large sizes do not overflow before the division.
    return (int64_t)i * (oldSize - 1) * scale / (newSize - 1);
}

// Repeats the edge pixel for neighbours that lie outside the picture.
inline int clampIndex(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); }

// At scale 1 the position is a whole pixel index, rounded down: widening from 2 to 4 reads pixels
// 0, 0, 0 and 1.
void resizeNearest(const unsigned char* src, unsigned char* dst, int w, int h, int W, int H, int c)
{
    for (int i = 0; i < H; i++) {
        const unsigned char* row = src + (size_t)sourcePosition(i, h, H, 1) * w * c;
        for (int j = 0; j < W; j++) {
            const unsigned char* p = row + (size_t)sourcePosition(j, w, W, 1) * c;
            for (int k = 0; k < c; k++) *dst++ = p[k];
        }
    }
}

void resizeBilinear(const unsigned char* src, unsigned char* dst, int w, int h, int W, int H, int c)
{
    for (int i = 0; i < H; i++) {
        int fy = (int)sourcePosition(i, h, H, 256);
        if (i == H - 1 && fy > 0) fy--; // keeps the last row's lower neighbour inside
        // The upper bits are the row and the low 8 the weight of the row below it: fy = 640 is row
        // 2, halfway to row 3.
        const int row = fy >> 8, wy = fy & 255;
        const unsigned char* r0 = src + (size_t)row * w * c;
        const unsigned char* r1 = src + (size_t)clampIndex(row + 1, h) * w * c;
        for (int j = 0; j < W; j++) {
            const int fx = (int)sourcePosition(j, w, W, 256);
            const int col = fx >> 8, wx = fx & 255;
            // At the last column fx has no fraction, so the clamped neighbour counts with weight
            // 0.
            const size_t x0 = (size_t)col * c, x1 = (size_t)clampIndex(col + 1, w) * c;
            // The four weights add up to 65536, so the shift by 16 gives a value from 0 to 255,
            // rounded down.
            const int w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy);
            const int w10 = (256 - wx) * wy, w11 = wx * wy;
            for (int k = 0; k < c; k++)
                *dst++ = (unsigned char)((r0[x0 + k] * w00 + r0[x1 + k] * w01 + r1[x0 + k] * w10 + r1[x1 + k] * w11) >> 16);
        }
    }
}

void resizeBicubic(const unsigned char* src, unsigned char* dst, int w, int h, int W, int H, int c)
{
    for (int i = 0; i < H; i++) {
        const int fy = (int)sourcePosition(i, h, H, 128);
        // The fraction has 7 bits here: fy = 320 is row 2 with ty = 64.
        const int r = fy >> 7, ty = fy & 127;
        const unsigned char* rows[4];
        // These are rows r - 1 to r + 2; at r = 0 the first two are both row 0.
        for (int n = 0; n < 4; n++) rows[n] = src + (size_t)clampIndex(r - 1 + n, h) * w * c;
        for (int j = 0; j < W; j++) {
            const int fx = (int)sourcePosition(j, w, W, 128);
            const int q = fx >> 7, tx = fx & 127;
            size_t cols[4];
            for (int n = 0; n < 4; n++) cols[n] = (size_t)clampIndex(q - 1 + n, w) * c;
            for (int k = 0; k < c; k++) {
                int v[4];
                // Each of the four rows is interpolated across, then the four results are
                // interpolated downwards.
                for (int n = 0; n < 4; n++) {
                    const unsigned char* p = rows[n] + k;
                    v[n] = cubicInterpolate(p[cols[0]], p[cols[1]], p[cols[2]], p[cols[3]], tx);
                }
                // A cubic can overshoot the values it passes through, so the final result is
                // clamped to a byte; the values in v are not.
                const int result = cubicInterpolate(v[0], v[1], v[2], v[3], ty);
                *dst++ = (unsigned char)(result < 0 ? 0 : (result > 255 ? 255 : result));
            }
        }
    }
}

} // namespace

// The new picture is built in a separate buffer, so a false result leaves the image as it was.
bool Image::resize(int newWidth, int newHeight, int filter)
{
    if (format == FORMAT_NONE || format > FORMAT_RGBA8 || !pixels || newWidth < 1 || newHeight < 1) return false;
    if (filter < RESIZE_NEAREST || filter > RESIZE_BICUBIC) return false;
    const int c = getChannelCount(format);
    unsigned char* buffer = (unsigned char*)std::malloc((size_t)newWidth * newHeight * c);
    if (!buffer) return false;
    if (filter == RESIZE_NEAREST)
        resizeNearest(pixels, buffer, width, height, newWidth, newHeight, c);
    else if (filter == RESIZE_BILINEAR)
        resizeBilinear(pixels, buffer, width, height, newWidth, newHeight, c);
    else
        resizeBicubic(pixels, buffer, width, height, newWidth, newHeight, c);
    // The resamplers need the old pixels, width and height, so these change only now. The buffer
    // holds no smaller levels, hence the single level.
    adoptPixels(buffer);
    width = newWidth;
    height = newHeight;
    levels = 1;
    return true;
}
