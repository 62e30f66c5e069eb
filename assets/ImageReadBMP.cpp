// BMP reader: 8-bit palette (raw or run-length coded), 24-bit and 32-bit pictures, bottom-up or top-down.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"
#include "assets/ImageReaders.h"

#include <algorithm>
#include <cstring>

namespace imagefile {

namespace {

constexpr size_t fileHeaderSize = 14;
constexpr size_t infoHeaderSize = 40;
constexpr uint32_t compressionNone = 0, compressionRle8 = 1, compressionBitfields = 3, compressionAlphaBitfields = 6;

// 32-bit bit fields are readable when they place red, green, blue as the plain layout does.
bool plainBitfields(const std::vector<unsigned char>& file)
{
    const size_t masks = fileHeaderSize + infoHeaderSize;
    return file.size() >= masks + 12 && get32(&file[masks]) == 0x00FF0000 && get32(&file[masks + 4]) == 0x0000FF00 &&
           get32(&file[masks + 8]) == 0x000000FF;
}

// Expands run-length coded 8-bit data into index rows, bottom row first; skipped pixels stay 0.
// Runs may reach into a row's padding (some writers code it), which is dropped; runs past the
// last row and data cut short fail.
bool expandRle8(const unsigned char* src, size_t size, unsigned char* indices, int width, int height)
{
    size_t in = 0;
    size_t x = 0;
    int y = 0;
    const auto inRow = [&](size_t count) { return x >= (size_t)width ? 0 : std::min(count, (size_t)width - x); };
    for (;;) {
        if (size - in < 2) return y >= height; // tolerated: the end marker missing after the last row
        const unsigned count = src[in], value = src[in + 1];
        in += 2;
        if (count > 0) {
            if (y >= height) return false;
            if (const size_t n = inRow(count)) std::memset(indices + (size_t)y * width + x, (int)value, n);
            x += count;
        } else if (value == 0) { // end of line
            x = 0;
            y++;
        } else if (value == 1) { // end of picture
            return true;
        } else if (value == 2) { // move right and up
            if (size - in < 2) return false;
            x += src[in];
            y += src[in + 1];
            in += 2;
        } else { // value indices as they are, padded to an even count
            const size_t padded = (value + 1) & ~1u;
            if (y >= height || size - in < padded) return false;
            if (const size_t n = inRow(value)) std::memcpy(indices + (size_t)y * width + x, src + in, n);
            x += value;
            in += padded;
        }
    }
}

} // namespace

bool readBMP(Image& image, FILE* stream, bool rgbOrder, bool reserveMipMaps)
{
    std::vector<unsigned char> file;
    if (!readRest(stream, file) || file.size() < fileHeaderSize + infoHeaderSize) return false;
    const unsigned char* h = file.data();
    if (h[0] != 'B' || h[1] != 'M') return false;
    const uint32_t infoSize = get32(h + 14);
    if (infoSize < infoHeaderSize || infoSize > file.size() - fileHeaderSize) return false;
    const int32_t width = (int32_t)get32(h + 18);
    int32_t height = (int32_t)get32(h + 22);
    const unsigned bits = get16(h + 28);
    const uint32_t compression = get32(h + 30);
    const bool topDown = height < 0;
    if (topDown) height = height == INT32_MIN ? 0 : -height;

    size_t dataStart = fileHeaderSize + infoSize; // where the data follow the headers directly
    unsigned char palette[256][4] = {};
    if (bits == 8) {
        if (compression != compressionNone && !(compression == compressionRle8 && !topDown)) return false;
        const uint32_t used = get32(h + 46);
        const size_t entries = used == 0 || used > 256 ? 256 : used;
        const size_t room = file.size() - dataStart;
        std::memcpy(palette, &file[dataStart], 4 * (entries * 4 <= room ? entries : room / 4));
        dataStart += 4 * entries;
        if (rgbOrder) swapRedBlue(&palette[0][0], 256, 4);
    } else if (bits == 24) {
        if (compression != compressionNone) return false;
    } else if (bits == 32) {
        const bool fields = compression == compressionBitfields || compression == compressionAlphaBitfields;
        if (compression != compressionNone && !(fields && plainBitfields(file))) return false;
        if (fields && infoSize == infoHeaderSize) dataStart += compression == compressionBitfields ? 12 : 16;
    } else {
        return false;
    }
    const uint32_t offset = get32(h + 10);
    if (offset >= fileHeaderSize + infoSize) dataStart = offset;

    const PixelFormat format = bits == 32 ? FORMAT_RGBA8 : FORMAT_RGB8;
    if (!sizeIsSane(width, height, format)) return false;
    if (dataStart > file.size()) return false;
    const unsigned char* rows = file.data() + dataStart;
    size_t rowSize = ((size_t)width * (bits / 8) + 3) & ~(size_t)3;
    std::vector<unsigned char> expanded;
    if (compression == compressionRle8) {
        expanded.assign((size_t)width * height, 0);
        if (!expandRle8(rows, file.size() - dataStart, expanded.data(), width, height)) return false;
        rows = expanded.data();
        rowSize = (size_t)width;
    } else if ((file.size() - dataStart) / rowSize < (size_t)height) {
        return false;
    }
    if (!allocate(image, width, height, format, reserveMipMaps)) return false;

    const int c = getChannelCount(format);
    const size_t outRow = (size_t)width * c;
    for (int k = 0; k < height; k++) {
        const unsigned char* src = rows + (size_t)k * rowSize;
        unsigned char* dst = image.pixels + (size_t)(topDown ? k : height - 1 - k) * outRow;
        if (bits == 8) {
            for (int x = 0; x < width; x++, dst += 3) {
                const unsigned char* entry = palette[src[x]];
                dst[0] = entry[0];
                dst[1] = entry[1];
                dst[2] = entry[2];
            }
        } else {
            std::memcpy(dst, src, outRow);
            if (rgbOrder) swapRedBlue(dst, width, c);
        }
    }
    return true;
}

} // namespace imagefile
