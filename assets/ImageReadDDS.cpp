// DDS reader: 2D pictures (S3TC or 16, 24, 32-bit uncompressed) and volumes.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"
#include "assets/ImageReaders.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace imagefile {

namespace {

// The 4 signature bytes and the 124-byte header after them; the field offsets used below count
// from the start of the file.
constexpr int headerSize = 128;

bool readHeader(FILE* file, unsigned char header[headerSize])
{
    return std::fread(header, 1, headerSize, file) == (size_t)headerSize;
}

// A 32-bit size field as a signed count; absurd values fail the sanity checks later.
int sizeField(const unsigned char* p)
{
    const uint32_t v = get32(p);
    return v > (uint32_t)INT_MAX ? -1 : (int)v;
}

// The four-character code is looked at first, and the bit count decides only when none of the
// three S3TC codes is found.
PixelFormat formatOf(const unsigned char* header)
{
    const unsigned char* code = header + 84;
    if (std::memcmp(code, "DXT1", 4) == 0) return FORMAT_DXT1;
    if (std::memcmp(code, "DXT3", 4) == 0) return FORMAT_DXT3;
    if (std::memcmp(code, "DXT5", 4) == 0) return FORMAT_DXT5;
    switch (get32(header + 88)) {
    case 16: return FORMAT_RGB565;
    case 24: return FORMAT_RGB8;
    case 32: return FORMAT_RGBA8;
    default: return FORMAT_NONE;
    }
}

} // namespace

// Fills the image's fields before the pixels are in, so on failure the caller has to clear it, as
// loadWith() does.
bool readDDS(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps)
{
    unsigned char header[headerSize];
    if (!readHeader(file, header) || std::memcmp(header, "DDS ", 4) != 0) return false;
    const PixelFormat format = formatOf(header);
    const int width = sizeField(header + 16), height = sizeField(header + 12);
    if (format == FORMAT_NONE || !sizeIsSane(width, height, format)) return false;
    image.width = width;
    image.height = height;
    image.format = format;
    // Only a complete chain is taken; a single level (count 0 or 1) or a partial one gives level 0.
    const uint32_t mipCount = get32(header + 28);
    // Needs the width and height set above. For 256 x 256 the full count is 9: a file with 9
    // levels gives all of them if mipmaps are wanted, one with 5 gives only level 0.
    const int full = image.getFullLevelCount();
    image.levels = reserveMipMaps && mipCount >= (uint32_t)full && full > 1 ? full : 1;
    const int n = image.getByteSize(0, image.levels);
    // A file too short for its stated size is refused before any pixel memory is requested.
    const long available = remainingBytes(file);
    if (available < n) return false;
    const bool plain = format == FORMAT_RGB8 || format == FORMAT_RGBA8;
    // RGB8 and RGBA8 get room for the whole chain when mipmaps are wanted, even if only level 0 is
    // read, so the rest can be built in place. Other formats get just the bytes read.
    image.pixels = (unsigned char*)std::malloc((size_t)(plain && reserveMipMaps ? image.getByteSize(0, INT_MAX) : n));
    if (!image.pixels || std::fread(image.pixels, 1, (size_t)n, file) != (size_t)n) return false;
    if (rgbOrder && plain) {
        const int c = getChannelCount(format);
        // Levels lie back to back without padding, so n / c pixels cover all that were read, not
        // just level 0.
        swapRedBlue(image.pixels, n / c, c);
    }
    return true;
}

// Here too a failure can leave fields set, which Image3D::loadDDS() clears.
bool readDDSVolume(Image3D& image, FILE* file)
{
    unsigned char header[headerSize];
    if (!readHeader(file, header)) return false;
    image.width = sizeField(header + 16);
    image.height = sizeField(header + 12);
    // A depth of 0 (a 2D file) is one slice.
    image.depth = get32(header + 24) == 0 ? 1 : sizeField(header + 24);
    image.bytesPerPixel = (int)(get32(header + 88) / 8);
    const int sides[3] = {image.width, image.height, image.depth};
    for (int side : sides)
        if (side < 1 || side > maxSide) return false;
    if (image.bytesPerPixel != 1 && image.bytesPerPixel != 3 && image.bytesPerPixel != 4) return false;
    const int full = image.getFullLevelCount();
    const uint32_t mipCount = get32(header + 28);
    // Unlike readDDS, a partial chain is kept: with 5 levels possible, a count of 3 stays 3 and a
    // count of 12 is cut to 5.
    image.levels = mipCount == 0 ? 1 : (mipCount < (uint32_t)full ? (int)mipCount : full);
    // The volume's whole chain, counted in 64 bits, must stay within the limit.
    if (getVolumeBytes(image.width, image.height, image.depth, image.bytesPerPixel, 0, full) > maxBytes) return false;
    // Computed only after the 64-bit check above, as this count is an int.
    const int n = image.getByteSize(0, image.levels);
    const long available = remainingBytes(file);
    if (available < n) return false;
    // Holds only the levels in the file; Image3D::createMipMaps() grows the block if more are
    // needed.
    image.pixels = (unsigned char*)std::malloc((size_t)n);
    return image.pixels && std::fread(image.pixels, 1, (size_t)n, file) == (size_t)n;
}

} // namespace imagefile
