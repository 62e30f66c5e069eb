// BMP writer: 8-bit grey palette, 24-bit and 32-bit pictures, bottom row first, level 0.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"

#include <cstring>

using namespace imagefile;

// Builds the whole file in memory, header, palette and rows, and opens the target only then, so a
// refused format or size never touches the path. RGBA pictures keep their fourth byte.
bool Image::saveBMP(const char* path, bool rgbOrder) const
{
    if ((format != FORMAT_I8 && format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !hasPicture(*this, maxSide))
        return false;
    const bool grey = format == FORMAT_I8;
    const int bpp = getChannelCount(format);
    // Rounds a row up to a multiple of 4 bytes: 5 RGB pixels take 15 bytes, and (15 + 3) with the
    // low two bits cleared gives 16.
    const size_t rowSize = ((size_t)width * bpp + 3) & ~(size_t)3;
    const uint32_t paletteSize = grey ? 1024 : 0;
    const uint32_t imageSize = (uint32_t)(rowSize * height);

    // Zero-filling supplies both the row padding and the header fields that are not set below.
    std::vector<unsigned char> out(54 + paletteSize + imageSize, 0);
    unsigned char* h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, 54 + paletteSize + imageSize);
    put32(h + 10, 54 + paletteSize);
    put32(h + 14, 40);
    put32(h + 18, (uint32_t)width);
    put32(h + 22, (uint32_t)height);
    put16(h + 26, 1);
    put16(h + 28, 8 * bpp);
    put32(h + 34, imageSize);
    put32(h + 38, 2835);
    put32(h + 42, 2835);
    // Each palette entry is 4 equal bytes: k = 4 to 7 all give 1, so entry 1 is grey level 1.
    for (uint32_t k = 0; k < paletteSize; k++) h[54 + k] = (unsigned char)(k / 4);
    // Bottom row first, blue before red, each row padded with zeros to 4 bytes.
    unsigned char* rows = h + 54 + paletteSize;
    const size_t rowBytes = (size_t)width * bpp;
    for (int r = 0; r < height; r++) {
        unsigned char* dst = rows + (size_t)r * rowSize;
        std::memcpy(dst, pixels + (size_t)(height - 1 - r) * rowBytes, rowBytes);
        if (!grey && rgbOrder) swapRedBlue(dst, width, bpp);
    }
    SafeFile file(path);
    if (!file.get()) return false;
    return file.commit(std::fwrite(out.data(), 1, out.size(), file.get()) == out.size());
}
