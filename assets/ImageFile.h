#pragma once
// Shared by the image readers and writers: limits, file handles, the extension table.
#include "assets/Image.h"
#include "platform/OpenFile.h"
#include "platform/SafeFile.h"

#include <cstdio>
#include <vector>

namespace imagefile {

// Nothing larger is read: a side above maxSide or a full chain above maxBytes fails the load.
constexpr int maxSide = 16384;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int64_t maxBytes = int64_t(4) << 20; // the same checks, reached with fewer bytes
#else
constexpr int64_t maxBytes = int64_t(256) << 20;
#endif

bool sizeIsSane(int width, int height, PixelFormat format);

// The 8-bit format of 1, 3 or 4 channels; FORMAT_NONE for other counts.
PixelFormat byteFormat(int channels);

// Sets size and format and allocates the pixel block: the full chain when reserve, else level 0.
bool allocate(Image& image, int width, int height, PixelFormat format, bool reserve);

// Bytes from the current position to the end of the stream, -1 when it cannot be told.
long remainingBytes(FILE* file);
// Reads the rest of the stream, failing above maxBytes.
bool readRest(FILE* file, std::vector<unsigned char>& bytes);

// Index of path's extension in ".dds", ".jpg", ".jpeg", ".png", ".tga", ".bmp", ".pcx", or -1.
enum FileType { TYPE_DDS, TYPE_JPG, TYPE_JPEG, TYPE_PNG, TYPE_TGA, TYPE_BMP, TYPE_PCX };
int fileType(const char* path);

// Whether the image has a level 0 a writer can take: pixels and a size within side pixels.
bool hasPicture(const Image& image, int side);

// Closes the stream when it goes out of scope.
class File {
public:
    File(const char* path, const char* mode) : file(openFile(path, mode)) {}
    ~File()
    {
        if (file) std::fclose(file);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    FILE* get() const { return file; }

private:
    FILE* file;
};

} // namespace imagefile
