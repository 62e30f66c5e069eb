// The image files' shared limits, file handles and extension table.
#include "assets/ImageFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace imagefile {

// Bounds what the image readers take in: the sides are tested first, then the bytes of the full
// chain, and allocate asks for memory only after both. Stream lengths are found by seeking, so the
// stream must be seekable. File types are told by the extension alone, ignoring case.
bool sizeIsSane(int width, int height, PixelFormat format)
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) return false;
    // Counts the full chain even if only level 0 will be stored; FORMAT_NONE counts 0 bytes and
    // fails.
    const int64_t bytes = getLevelBytes(width, height, 0, INT_MAX, format);
    return bytes > 0 && bytes <= maxBytes;
}

PixelFormat byteFormat(int channels)
{
    switch (channels) {
    case 1: return FORMAT_I8;
    case 3: return FORMAT_RGB8;
    case 4: return FORMAT_RGBA8;
    default: return FORMAT_NONE;
    }
}

bool allocate(Image& image, int width, int height, PixelFormat format, bool reserve)
{
    if (!sizeIsSane(width, height, format)) return false;
    // Also marks the image as owner, so the malloc block below is freed with it.
    image.release();
    image.width = width;
    image.height = height;
    image.format = format;
    image.pixels = (unsigned char*)std::malloc((size_t)image.getByteSize(0, reserve ? INT_MAX : 1));
    return image.pixels != nullptr;
}

long remainingBytes(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    // Returns to the starting position, so a read can follow directly.
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0) return -1;
    return end - here;
}

bool readRest(FILE* file, std::vector<unsigned char>& bytes)
{
    const long size = remainingBytes(file);
    // Tested before resize, so an oversized file costs no memory.
    if (size < 0 || size > maxBytes) return false;
    bytes.resize((size_t)size);
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool hasPicture(const Image& image, int side)
{
    return image.pixels && image.width >= 1 && image.height >= 1 && image.width <= side && image.height <= side;
}

int fileType(const char* path)
{
    // Same order as FileType, whose values are these indices.
    static const char* const extensions[] = {".dds", ".jpg", ".jpeg", ".png", ".tga", ".bmp", ".pcx"};
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot) return -1;
    for (int i = 0; i < (int)(sizeof extensions / sizeof extensions[0]); i++)
        if (strcasecmp(dot, extensions[i]) == 0) return i;
    return -1;
}

} // namespace imagefile
