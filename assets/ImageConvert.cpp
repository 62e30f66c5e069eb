// Per-pixel conversions: grey, normal maps from height maps, the level number
// or full opacity in alpha.
#include "assets/Image.h"
#include "core/Math.h"

#include <cstdlib>

// Works in place over all levels at once: one byte is written for every three or four read, so
// writing never overtakes reading. The weights 77, 151 and 28 add up to 256 and 128 rounds, so
// white stays 255 and pure red becomes 77.
bool Image::toGrayscale(bool rgbOrder, bool shrink)
{
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !pixels) return false;
    const int c = getChannelCount(format);
    const size_t count = (size_t)getPixelCount(0, levels);
    const int red = rgbOrder ? 0 : 2, blue = rgbOrder ? 2 : 0;
    const unsigned char* src = pixels;
    for (size_t i = 0; i < count; i++, src += c)
        pixels[i] = (unsigned char)((77 * src[red] + 151 * src[1] + 28 * src[blue] + 128) >> 8);
    format = FORMAT_I8;
    if (shrink && ownsPixels && count > 0) {
        // Only gives back the unused tail; if realloc fails, the larger block stays in use.
        unsigned char* shrunk = (unsigned char*)std::realloc(pixels, count);
        if (shrunk) pixels = shrunk;
    }
    return true;
}

namespace {

// Takes slopes from the eight neighbours of each pixel, the nearer ones counting double, and
// scales (dx, dy, 256) to unit length in fixed point. A component from -1 to 1 is then mapped to a
// byte from 0 to 255.
void normalLevel(const unsigned char* height, unsigned char* out, int w, int h, bool rgbOrder)
{
    for (int y = 0; y < h; y++) {
        // Rows and columns wrap around, so the normals of a tiling texture match across its edges.
        // With a side of 1 both neighbours are the pixel itself and that slope is 0.
        const unsigned char* up = height + (size_t)(y == 0 ? h - 1 : y - 1) * w;
        const unsigned char* row = height + (size_t)y * w;
        const unsigned char* down = height + (size_t)(y == h - 1 ? 0 : y + 1) * w;
        for (int x = 0; x < w; x++, out += 3) {
            const int l = x == 0 ? w - 1 : x - 1;
            const int r = x == w - 1 ? 0 : x + 1;
            const int dx = (up[l] + 2 * row[l] + down[l]) - (up[r] + 2 * row[r] + down[r]);
            const int dy = (up[l] + 2 * up[x] + up[r]) - (down[l] + 2 * down[x] + down[r]);
            // 1044480 is 255 * 4096. On flat ground the root is 1/256, m is 4080 and the normal
            // comes out as (127, 127, 255).
            const int m = (int)(rsqrt((float)(dx * dx + dy * dy + 65536)) * 1044480.0f);
            const unsigned char nx = (unsigned char)((m * dx + 1044480) >> 13);
            const unsigned char ny = (unsigned char)((m * dy + 1044480) >> 13);
            const unsigned char nz = (unsigned char)((m + 4080) >> 5);
            out[0] = rgbOrder ? nx : nz;
            out[1] = ny;
            out[2] = rgbOrder ? nz : nx;
        }
    }
}

} // namespace

// Derives each level's normals from that level's own heights. If memory runs out, the image is
// unchanged.
bool Image::toNormalMap(bool rgbOrder)
{
    if (format != FORMAT_I8 || !pixels) return false;
    unsigned char* buffer = (unsigned char*)std::malloc((size_t)getByteSize(0, levels, FORMAT_RGB8));
    if (!buffer) return false;
    for (int i = 0; i < levels; i++)
        normalLevel(getLevelData(i), buffer + getByteSize(0, i, FORMAT_RGB8), getWidth(i), getHeight(i), rgbOrder);
    // Set only after the loop, because getLevelData finds the source levels through the old
    // format.
    format = FORMAT_RGB8;
    adoptPixels(buffer);
    return true;
}

// Expects RGB8 or RGBA8, which both callers check. Since levels are packed, dst simply runs on
// from one level into the next.
bool Image::toRGBA(unsigned char (*alphaOf)(int level, int levels))
{
    const int c = getChannelCount(format);
    unsigned char* buffer = (unsigned char*)std::malloc((size_t)getByteSize(0, levels, FORMAT_RGBA8));
    if (!buffer) return false;
    unsigned char* dst = buffer;
    for (int l = 0; l < levels; l++) {
        const unsigned char alpha = alphaOf(l, levels);
        const unsigned char* src = getLevelData(l);
        const size_t count = (size_t)getWidth(l) * getHeight(l);
        for (size_t i = 0; i < count; i++, src += c, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = alpha;
        }
    }
    format = FORMAT_RGBA8;
    adoptPixels(buffer);
    return true;
}

bool Image::levelToAlpha()
{
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || levels <= 1 || !pixels) return false;
    // Alpha falls from 255 at level 0 to 0 at the last: five levels get 255, 192, 128, 64, 0. A
    // single level is refused above, as count - 1 would be zero.
    return toRGBA([](int level, int count) { return (unsigned char)(255 - (int)(level * 255.0 / (count - 1))); });
}

bool Image::addOpaqueAlpha()
{
    if (format != FORMAT_RGB8 || !pixels) return false;
    return toRGBA([](int, int) { return (unsigned char)255; });
}
