// TGA reader: colour-mapped or grey 8-bit, 16, 24 and 32-bit pictures, raw or run-length coded.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"
#include "assets/ImageReaders.h"

#include <cstring>

namespace imagefile {

namespace {

// Length of the fixed header. The id field of h[0] bytes, the colour map and the pixel data follow
// it in that order, so readPalette and readTGA both count their offsets from here.
constexpr size_t headerSize = 18;

// Expands run-length packets into exactly size bytes of bpp-byte pixels; false on overrun or a short file.
bool expandRuns(const unsigned char* src, size_t available, unsigned char* dst, size_t size, int bpp)
{
    // Each packet is checked against both buffers before it is copied. The comparisons subtract
    // what is used from the total, which cannot wrap because in and out never pass their limits.
    size_t in = 0, out = 0;
    while (out < size) {
        if (in >= available) return false;
        const unsigned c = src[in++];
        // The low seven bits hold the pixel count less one. With bpp 3, c = 0x82 means 3 pixels: 9
        // output bytes, made by repeating the 3 bytes of one stored pixel.
        const size_t bytes = ((c & 127) + 1) * (size_t)bpp;
        // A packet that would run past the end of the picture is an error; it is not cut short.
        if (bytes > size - out) return false;
        if (c & 128) {
            if ((size_t)bpp > available - in) return false;
            for (size_t i = 0; i < bytes; i++) dst[out + i] = src[in + i % bpp];
            in += bpp;
        } else {
            if (bytes > available - in) return false;
            std::memcpy(dst + out, src + in, bytes);
            in += bytes;
        }
        out += bytes;
    }
    return true;
}

// The colour map as red, green, blue entries; a file without one reads as grey.
bool readPalette(const unsigned char* h, const std::vector<unsigned char>& file, unsigned char palette[256][3])
{
    // Grey pictures get an identity palette, so convertRow needs no separate case for them.
    if (h[1] == 0) {
        for (int i = 0; i < 256; i++) palette[i][0] = palette[i][1] = palette[i][2] = (unsigned char)i;
        return true;
    }
    const unsigned first = get16(h + 3), length = get16(h + 5), entryBits = h[7];
    const size_t entryBytes = (entryBits + 7) / 8;
    if (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32) return false;
    const size_t start = headerSize + h[0];
    // The whole map must be present, even entries that the loop skips because their index is above
    // 255.
    if (start + length * entryBytes > file.size()) return false;
    // Entries the map does not cover stay black, so any 8-bit pixel value can index the palette.
    std::memset(palette, 0, 256 * 3);
    for (unsigned k = 0; k < length && first + k < 256; k++) {
        const unsigned char* e = &file[start + k * entryBytes];
        unsigned char* p = palette[first + k];
        if (entryBytes == 2) {
            const unsigned v = get16(e);
            // Five bits per colour, red highest, are scaled by 8, so 31 becomes 248. Bit 15 is
            // ignored here, while convertRow turns it into alpha.
            p[0] = (unsigned char)(((v >> 10) & 31) * 8);
            p[1] = (unsigned char)(((v >> 5) & 31) * 8);
            p[2] = (unsigned char)((v & 31) * 8);
        } else {
            p[0] = e[2];
            p[1] = e[1];
            p[2] = e[0];
        }
    }
    return true;
}

// Converts one stored row; rightFirst: the row is stored from its right end.
void convertRow(const unsigned char* row, unsigned char* dst, int width, int bpp, bool rightFirst, bool rgbOrder,
                const unsigned char palette[256][3])
{
    const int red = rgbOrder ? 0 : 2, blue = rgbOrder ? 2 : 0;
    for (int x = 0; x < width; x++) {
        // With width 4 and rightFirst, x = 0 reads stored pixel 3, so dst still fills from left to
        // right.
        const unsigned char* src = row + (size_t)(rightFirst ? width - 1 - x : x) * bpp;
        switch (bpp) {
        case 1:
            dst[red] = palette[src[0]][0];
            dst[1] = palette[src[0]][1];
            dst[blue] = palette[src[0]][2];
            dst += 3;
            break;
        case 2: {
            const unsigned v = get16(src);
            dst[red] = (unsigned char)(((v >> 10) & 31) * 8);
            dst[1] = (unsigned char)(((v >> 5) & 31) * 8);
            dst[blue] = (unsigned char)((v & 31) * 8);
            // A 16-bit pixel has a single alpha bit, which gives either 255 or 0.
            dst[3] = v & 0x8000 ? 255 : 0;
            dst += 4;
            break;
        }
        default:
            dst[red] = src[2];
            dst[1] = src[1];
            dst[blue] = src[0];
            if (bpp == 4) dst[3] = src[3];
            dst += bpp;
            break;
        }
    }
}

} // namespace

// Works on the rest of the stream held in memory. The picture is allocated only after the pixel
// data are known to be complete, so the row loop needs no bounds checks.
bool readTGA(Image& image, FILE* stream, bool rgbOrder, bool reserveMipMaps)
{
    std::vector<unsigned char> file;
    if (!readRest(stream, file) || file.size() < headerSize) return false;
    const unsigned char* h = file.data();
    const int width = (int)get16(h + 12), height = (int)get16(h + 14), depth = h[16];
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return false;
    const int bpp = depth / 8;
    // The colour map is stored in whole bytes per entry: 15-bit entries take 2.
    const size_t skip = h[0] + get16(h + 5) * (size_t)((h[7] + 7) / 8);
    // Keeps the subtraction for available from wrapping below zero.
    if (headerSize + skip > file.size()) return false;
    const unsigned char* data = h + headerSize + skip;
    const size_t available = file.size() - headerSize - skip;

    unsigned char palette[256][3];
    // The palette is filled for 8-bit pictures only; convertRow does not read it at other depths.
    if (bpp == 1 && !readPalette(h, file, palette)) return false;
    const PixelFormat format = bpp == 2 || bpp == 4 ? FORMAT_RGBA8 : FORMAT_RGB8;
    // Width and height come straight from the file, so they are checked before they are multiplied
    // and used to size a buffer.
    if (!sizeIsSane(width, height, format)) return false;
    const size_t size = (size_t)width * height * bpp;
    std::vector<unsigned char> expanded;
    // Bit 3 of the image type marks run-length data. Expanding it first gives the same layout as
    // raw data, so one row loop serves both.
    if (h[2] & 8) {
        expanded.resize(size);
        if (!expandRuns(data, available, expanded.data(), size, bpp)) return false;
        data = expanded.data();
    } else if (available < size) {
        return false;
    }
    if (!allocate(image, width, height, format, reserveMipMaps)) return false;

    // Descriptor bit 5 says the first stored row is the top one, otherwise the bottom;
    // bit 4 that each row is stored from its right end.
    const bool topFirst = (h[17] & 0x20) != 0, rightFirst = (h[17] & 0x10) != 0;
    // The two row sizes differ for 8-bit pictures, where 1 byte becomes 3, and for 16-bit ones,
    // where 2 become 4.
    const size_t inRow = (size_t)width * bpp, outRow = (size_t)width * getChannelCount(format);
    for (int r = 0; r < height; r++) {
        const unsigned char* src = data + (size_t)(topFirst ? r : height - 1 - r) * inRow;
        convertRow(src, image.pixels + r * outRow, width, bpp, rightFirst, rgbOrder, palette);
    }
    return true;
}

} // namespace imagefile
