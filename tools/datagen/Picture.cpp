#include "tools/datagen/Picture.h"

#include "assets/Image.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    return image.createMipMaps() && image.saveDDS(path, true);
}

namespace {

void put32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; i++) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

bool writeVolumeDDS(const char* path, int size, const std::vector<unsigned char>& voxels)
{
    if (voxels.size() != size_t(size) * size * size) return false;
    unsigned char header[128] = {};
    std::memcpy(header, "DDS ", 4);
    put32(header + 4, 124);
    put32(header + 8, 0x0080100F);   // caps, height, width, pitch, pixel format, depth
    put32(header + 12, uint32_t(size));
    put32(header + 16, uint32_t(size));
    put32(header + 20, uint32_t(size)); // bytes per row
    put32(header + 24, uint32_t(size));
    put32(header + 28, 0);             // one level
    put32(header + 76, 32);
    put32(header + 80, 0x20000);       // luminance
    put32(header + 88, 8);
    put32(header + 92, 0xFF);
    put32(header + 108, 0x1008);       // complex, texture
    put32(header + 112, 0x200000);     // volume
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
              std::fwrite(voxels.data(), 1, voxels.size(), file) == voxels.size();
    return std::fclose(file) == 0 && ok;
}

void forEachRow(int rows, void (*body)(int row, void* context), void* context)
{
    unsigned count = std::thread::hardware_concurrency();
    if (count == 0) count = 1;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < count; t++)
        workers.emplace_back([=] {
            for (int row = int(t); row < rows; row += int(count)) body(row, context);
        });
    for (std::thread& worker : workers) worker.join();
}
