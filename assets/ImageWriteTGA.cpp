// TGA writer: uncompressed grey (with a grey colour map), RGB and RGBA pictures, level 0.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"

#include <cstring>

using namespace imagefile;

// Prepares the 18-byte header and a body of colour map plus rows, and opens the file only when
// both are complete.
bool Image::saveTGA(const char* path, bool rgbOrder) const
{
    if ((format != FORMAT_I8 && format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !hasPicture(*this, 0xFFFF))
        return false;
    const bool grey = format == FORMAT_I8;
    const int c = getChannelCount(format);
    unsigned char header[18] = {};
    header[1] = grey ? 1 : 0;
    // Type 1 is a colour-mapped picture and type 2 true colour; grey uses the former, with each
    // pixel indexing the map.
    header[2] = grey ? 1 : 2;
    put16(header + 5, grey ? 256 : 0);
    header[7] = grey ? 24 : 0;
    put16(header + 12, (unsigned)width);
    put16(header + 14, (unsigned)height);
    header[16] = (unsigned char)(8 * c);

    std::vector<unsigned char> body;
    if (grey) {
        // Entry i is three bytes of value i, so a grey pixel used as an index gives its own level.
        for (int i = 0; i < 256; i++) body.insert(body.end(), 3, (unsigned char)i);
    }
    // Bottom row first, blue before red.
    const size_t rowBytes = (size_t)width * c, start = body.size();
    body.resize(start + rowBytes * height);
    for (int r = 0; r < height; r++) {
        unsigned char* dst = &body[start + (size_t)r * rowBytes];
        // Copied from the last row upwards: with 3 rows, r = 0 takes row 2. The swap then changes
        // only the copy.
        std::memcpy(dst, pixels + (size_t)(height - 1 - r) * rowBytes, rowBytes);
        if (!grey && rgbOrder) swapRedBlue(dst, width, c);
    }
    SafeFile file(path);
    if (!file.get()) return false;
    const bool written = std::fwrite(header, 1, sizeof header, file.get()) == sizeof header &&
                         std::fwrite(body.data(), 1, body.size(), file.get()) == body.size();
    return file.commit(written);
}
