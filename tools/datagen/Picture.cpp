/*
 * Writes pictures and volumes as DDS files. writePictureDDS leaves mipmaps and saving to Image,
 * while writePictureDXT1 halves the picture in floating point and compresses each level itself,
 * spreading block rows over threads with forEachRow. It and writeVolumeDDS build their own
 * 128-byte header, starting from zeros, and share writeFile.
 */
#include "tools/datagen/Picture.h"

#include "assets/Image.h"
#include "tools/datagen/Dxt1.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <thread>

bool writePictureDDS(const char* path, const Picture& picture)
{
    if (picture.channels != 3 && picture.channels != 4) return false;
    unsigned char* data = static_cast<unsigned char*>(std::malloc(picture.pixels.size()));
    if (!data) return false;
    std::memcpy(data, picture.pixels.data(), picture.pixels.size());
    Image image;
    image.setPixels(data, picture.width, picture.height, picture.channels == 3 ? FORMAT_RGB8 : FORMAT_RGBA8, true,
                    false);
    // Nothing is saved if the mipmaps can't be made.
    return image.createMipMaps() && image.saveDDS(path, true);
}

namespace {

void put32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; i++) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The fields every DDS header here shares: magic, size, width, height, pixel format size, caps.
void startHeader(unsigned char header[128], uint32_t flags, int width, int height, uint32_t pitch, int levels)
{
    // Sets only the shared fields, so the caller must pass a zeroed header and add the pixel
    // format and caps. The size of 124 leaves out the four magic bytes.
    std::memcpy(header, "DDS ", 4);
    put32(header + 4, 124);
    put32(header + 8, flags);
    put32(header + 12, uint32_t(height));
    put32(header + 16, uint32_t(width));
    put32(header + 20, pitch);
    put32(header + 28, levels > 1 ? uint32_t(levels) : 0);
    put32(header + 76, 32);
}

bool writeFile(const char* path, const unsigned char header[128], const unsigned char* data, size_t size)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(header, 1, 128, file) == 128 && std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// One level in floating point, red, green, blue per texel.
struct Level {
    int size = 0;
    std::vector<float> rgb;
};

// Averages each 2 by 2 group of texels. The size must be even, or the last row and column would be
// left out. Keeping floats avoids rounding at each level: 0, 0, 255 and 255 give 127.5, which goes
// into the next level as it is.
Level halve(const Level& above)
{
    Level level;
    level.size = above.size / 2;
    level.rgb.resize(size_t(level.size) * level.size * 3);
    for (int y = 0; y < level.size; y++)
        for (int x = 0; x < level.size; x++)
            for (int k = 0; k < 3; k++) {
                auto at = [&](int dx, int dy) {
                    return above.rgb[(size_t(2 * y + dy) * above.size + size_t(2 * x + dx)) * 3 + size_t(k)];
                };
                level.rgb[(size_t(y) * level.size + size_t(x)) * 3 + size_t(k)] =
                    (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) / 4;
            }
    return level;
}

// forEachRow takes a plain function pointer, so the level and the place of its first output block
// travel through the void pointer.
struct EncodeContext {
    const Level* level;
    unsigned char* out;
};

// Encodes one row of blocks; levels under 4 texels repeat their edge texels.
void encodeBlockRow(int blockRow, void* context)
{
    const EncodeContext& c = *static_cast<EncodeContext*>(context);
    const Level& level = *c.level;
    const int blocks = (level.size + 3) / 4;
    for (int blockColumn = 0; blockColumn < blocks; blockColumn++) {
        float texels[16][3];
        for (int i = 0; i < 16; i++) {
            // For a level of 2 texels there is one block, and columns 0, 1, 2, 3 read texels 0, 1,
            // 1, 1.
            int x = std::min(blockColumn * 4 + i % 4, level.size - 1), y = std::min(blockRow * 4 + i / 4, level.size - 1);
            for (int k = 0; k < 3; k++) texels[i][k] = level.rgb[(size_t(y) * level.size + size_t(x)) * 3 + size_t(k)];
        }
        // A block takes 8 bytes and its place follows from row and column, so rows running on
        // different threads write separate bytes and need no lock.
        encodeDxt1Block(texels, c.out + (size_t(blockRow) * blocks + size_t(blockColumn)) * 8);
    }
}

} // namespace

bool writePictureDXT1(const char* path, const Picture& picture)
{
    const int size = picture.width;
    // A power of two has a single bit set, so size & (size - 1) is zero; this keeps each halving
    // exact down to 1.
    if (picture.channels != 3 || picture.height != size || size < 1 || (size & (size - 1)) != 0) return false;
    // Counts down to the 1 by 1 level: a size of 8 gives 8, 4, 2, 1 and so 4 levels.
    int levels = 1;
    while ((size >> (levels - 1)) > 1) levels++;
    std::vector<unsigned char> data(size_t(getLevelBytes(size, size, 0, levels, FORMAT_DXT1)));
    Level level;
    level.size = size;
    level.rgb.assign(picture.pixels.begin(), picture.pixels.end());
    unsigned char* out = data.data();
    for (int i = 0; i < levels; i++) {
        if (i > 0) level = halve(level);
        // The context lives on this stack frame and points at level. That works because forEachRow
        // returns only when its threads are done, before level is replaced.
        EncodeContext context{&level, out};
        forEachRow((level.size + 3) / 4, encodeBlockRow, &context);
        out += getLevelBytes(size, size, i, 1, FORMAT_DXT1);
    }
    unsigned char header[128] = {};
    // caps, height, width, pixel format, mip count, linear size
    startHeader(header, 0x000A1007, size, size, uint32_t(getLevelBytes(size, size, 0, 1, FORMAT_DXT1)), levels);
    put32(header + 80, 0x4); // four-character code
    std::memcpy(header + 84, "DXT1", 4);
    put32(header + 108, 0x00401008); // complex, texture, mip map
    return writeFile(path, header, data.data(), data.size());
}

bool writeVolumeDDS(const char* path, int size, const std::vector<unsigned char>& voxels)
{
    // One byte per voxel, so a size of 64 needs 262144 bytes. They are written in the order given.
    if (voxels.size() != size_t(size) * size * size) return false;
    unsigned char header[128] = {};
    // caps, height, width, pitch, pixel format, depth; one level, one byte a row of texels
    startHeader(header, 0x0080100F, size, size, uint32_t(size), 1);
    put32(header + 24, uint32_t(size));
    put32(header + 80, 0x20000);       // luminance
    put32(header + 88, 8);
    put32(header + 92, 0xFF);
    put32(header + 108, 0x1008);       // complex, texture
    put32(header + 112, 0x200000);     // volume
    return writeFile(path, header, voxels.data(), voxels.size());
}

// Calls body once for each row from several threads at a time, in no fixed order, so body must not
// depend on other rows being finished.
void forEachRow(int rows, void (*body)(int row, void* context), void* context)
{
    unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown, and at least one worker is
    // needed.
    if (count == 0) count = 1;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < count; t++)
        workers.emplace_back([=] {
            // Rows are dealt out in turn: with 5 rows and 2 threads, one takes 0, 2, 4 and the
            // other 1, 3. A thread numbered past the last row does nothing.
            for (int row = int(t); row < rows; row += int(count)) body(row, context);
        });
    for (std::thread& worker : workers) worker.join();
}
