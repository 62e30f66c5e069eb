#include "fuzz/FuzzReaders.h"

#include "assets/ImageReaders.h"

#include <cstdio>
#include <cstring>

using namespace imagefile;

namespace {

// Reads every byte the image claims to hold, so that a short buffer shows.
unsigned touch(const unsigned char* bytes, int size)
{
    unsigned sum = 0;
    for (int i = 0; i < size; i++) sum += bytes[i];
    return sum;
}

void exercise(Image& image)
{
    // Large pictures are only read and touched: processing them would slow the fuzzer down.
    if ((int64_t)image.width * image.height > (1 << 18)) {
        volatile unsigned sink = touch(image.pixels, image.getByteSize(0, 1));
        (void)sink;
        return;
    }
    image.finishLoad(MIPMAPS_CREATE);
    volatile unsigned sink = touch(image.pixels, image.getByteSize(0, image.levels));
    (void)sink;
    image.colorMipMaps();
    image.decompress();
    image.toGrayscale(true, true);
}

void exercise(Image3D& volume)
{
    volatile unsigned sink = touch(volume.pixels, volume.getByteSize(0, volume.levels));
    (void)sink;
    volume.createMipMaps();
}

// A read-only stream over the bytes; Windows has no fmemopen, so there they
// go through a temporary file.
FILE* openBytes(const uint8_t* data, size_t size)
{
#ifdef _WIN32
    FILE* file = std::tmpfile();
    if (!file) return nullptr;
    if (std::fwrite(data, 1, size, file) != size) {
        std::fclose(file);
        return nullptr;
    }
    std::rewind(file);
    return file;
#else
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
#endif
}

} // namespace

bool fuzzImageReader(const char* reader, const uint8_t* data, size_t size)
{
    static const struct {
        const char* name;
        Reader read;
    } readers[] = {{"dds", readDDS}, {"jpeg", readJPEG}, {"png", readPNG}, {"tga", readTGA}, {"bmp", readBMP}, {"pcx", readPCX}};
    const bool volume = std::strcmp(reader, "dds3d") == 0;
    Reader read = nullptr;
    for (const auto& r : readers)
        if (std::strcmp(reader, r.name) == 0) read = r.read;
    if (!volume && !read) return false;
    FILE* file = openBytes(data, size);
    if (!file) return true;
    if (volume) {
        Image3D image;
        if (readDDSVolume(image, file)) exercise(image);
    } else {
        Image image;
        // The input's length picks the channel order, so both are covered.
        if (read(image, file, size % 2 == 0, true)) exercise(image);
    }
    std::fclose(file);
    return true;
}
