// DDS writer: uncompressed 16, 24 and 32-bit pictures with all stored levels.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"

#include <climits>
#include <cstring>

using namespace imagefile;

// Writes a 128-byte header, then all stored levels as one block in the order they have in memory.
// 16-bit pictures go out unchanged whatever rgbOrder says.
bool Image::saveDDS(const char* path, bool rgbOrder) const
{
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8 && format != FORMAT_RGB565) || !hasPicture(*this, INT_MAX))
        return false;
    // A level count below 1 still means one picture, so level 0 is written in any case.
    const int storedLevels = levels < 1 ? 1 : levels;
    unsigned char header[128] = {};
    std::memcpy(header, "DDS ", 4);
    put32(header + 4, 124);
    put32(header + 8, 0x000A1007);
    put32(header + 12, (uint32_t)height);
    put32(header + 16, (uint32_t)width);
    put32(header + 20, (uint32_t)getByteSize(0, 1));
    put32(header + 28, storedLevels == 1 ? 0 : (uint32_t)storedLevels);
    put32(header + 76, 32);
    // The alpha flag tells other readers that the fourth byte is alpha.
    put32(header + 80, format == FORMAT_RGBA8 ? 0x41 : 0x40);
    const bool packed = format == FORMAT_RGB565;
    put32(header + 88, packed ? 16 : 8 * getChannelCount(format));
    // The masks apply to a little-endian pixel: red in bits 16 to 23 is the third byte, which is
    // why the data must be blue first.
    put32(header + 92, packed ? 0xF800 : 0x00FF0000);
    put32(header + 96, packed ? 0x07E0 : 0x0000FF00);
    put32(header + 100, packed ? 0x001F : 0x000000FF);
    put32(header + 104, packed ? 0 : 0xFF000000);
    put32(header + 108, 0x00401008);

    // The size covers every stored level, while the header's size field above counts level 0
    // alone.
    const size_t size = (size_t)getByteSize(0, storedLevels);
    // DDS stores blue first: red-first data are written from a swapped copy.
    std::vector<unsigned char> copy;
    const unsigned char* data = pixels;
    if (rgbOrder && !packed) {
        copy.assign(pixels, pixels + size);
        const int c = getChannelCount(format);
        // One call swaps all levels, taken as a single run of pixels: 63 bytes of 3 channels are
        // 21 pixels.
        swapRedBlue(copy.data(), (int)(size / c), c);
        data = copy.data();
    }
    SafeFile file(path);
    if (!file.get()) return false;
    const bool written = std::fwrite(header, 1, sizeof header, file.get()) == sizeof header &&
                         std::fwrite(data, 1, size, file.get()) == size;
    return file.commit(written);
}
