// PCX reader: run-length coded 8-bit palette pictures and 24-bit pictures in three planes.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"
#include "assets/ImageReaders.h"

namespace imagefile {

namespace {

constexpr size_t headerSize = 128;
constexpr size_t paletteSize = 768;

// Decodes exactly size bytes; runs may cross plane lines, never the end of the picture or data.
bool decodeRuns(const unsigned char* src, size_t available, unsigned char* dst, size_t size)
{
    size_t in = 0, out = 0;
    while (out < size) {
        if (in >= available) return false;
        const unsigned c = src[in++];
        if (c < 192) {
            dst[out++] = (unsigned char)c;
            continue;
        }
        const size_t count = c - 192;
        if (in >= available || count > size - out) return false;
        for (size_t i = 0; i < count; i++) dst[out++] = src[in];
        in++;
    }
    return true;
}

} // namespace

bool readPCX(Image& image, FILE* stream, bool rgbOrder, bool reserveMipMaps)
{
    std::vector<unsigned char> file;
    if (!readRest(stream, file) || file.size() < headerSize) return false;
    const unsigned char* h = file.data();
    const unsigned xMin = get16(h + 4), yMin = get16(h + 6), xMax = get16(h + 8), yMax = get16(h + 10);
    const int planes = h[65];
    if (h[3] != 8 || (planes != 1 && planes != 3) || xMax < xMin || yMax < yMin) return false;
    const int width = (int)(xMax - xMin + 1), height = (int)(yMax - yMin + 1);
    if (!sizeIsSane(width, height, FORMAT_RGB8)) return false;
    // Plane lines are usually padded to an even length; the header tells how long they are.
    const size_t bytesPerLine = get16(h + 66);
    const size_t line = bytesPerLine > (size_t)width ? bytesPerLine : (size_t)width;

    size_t available = file.size() - headerSize;
    const unsigned char* palette = nullptr;
    if (planes == 1) {
        // The palette closes the file behind its marker byte 12, which also shows the file is whole.
        if (available < paletteSize + 1 || file[file.size() - paletteSize - 1] != 12) return false;
        available -= paletteSize + 1;
        palette = &file[file.size() - paletteSize];
    }
    const size_t size = line * planes * height;
    // A run of two bytes gives at most 63: more than 32 per byte cannot be in the file.
    if (size > (size_t)maxBytes || size / 32 > available) return false;
    std::vector<unsigned char> decoded(size);
    if (!decodeRuns(h + headerSize, available, decoded.data(), size)) return false;
    if (!allocate(image, width, height, FORMAT_RGB8, reserveMipMaps)) return false;

    unsigned char* dst = image.pixels;
    for (int y = 0; y < height; y++) {
        const unsigned char* row = &decoded[(size_t)y * planes * line];
        for (int x = 0; x < width; x++, dst += 3) {
            for (int k = 0; k < 3; k++) {
                const int channel = rgbOrder ? k : 2 - k;
                dst[channel] = planes == 1 ? palette[3 * row[x] + k] : row[k * line + x];
            }
        }
    }
    return true;
}

} // namespace imagefile
