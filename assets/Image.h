#pragma once
// In-memory pictures: one pixel block holding every stored mip level.
//
// Image.cpp: storage and format queries; ImageLoad.cpp and ImageRead*.cpp:
// reading; ImageSave.cpp and ImageWrite*.cpp: writing; ImageConvert.cpp,
// ImageDecompress.cpp, ImageMipMaps.cpp, ImageResize.cpp: processing.
#include <cstddef>
#include <cstdint>

enum PixelFormat : int32_t {
    FORMAT_NONE = 0,
    FORMAT_I8 = 1,
    FORMAT_RGB8 = 2,
    FORMAT_RGBA8 = 3,
    FORMAT_I32F = 4,
    FORMAT_RGB32F = 5,
    FORMAT_RGBA32F = 6,
    FORMAT_RGB565 = 7,
    FORMAT_DXT1 = 8,
    FORMAT_DXT3 = 9,
    FORMAT_DXT5 = 10,
};

// Load modes of Image::load.
enum {
    MIPMAPS_NONE = 0,
    MIPMAPS_RESERVE = 1,
    MIPMAPS_CREATE = 2,
};

// Filters of Image::resize.
enum {
    RESIZE_NEAREST = 0,
    RESIZE_BILINEAR = 1,
    RESIZE_BICUBIC = 2,
};

inline bool isCompressedFormat(PixelFormat format) { return format >= FORMAT_DXT1; }

int getChannelCount(PixelFormat format);
// Bytes per pixel of the plain formats, bytes per 4x4 block of the compressed ones.
int getStorageSize(PixelFormat format);
// Bytes of levelCount levels from firstLevel of a w x h picture, counted without overflow.
int64_t getLevelBytes(int width, int height, int firstLevel, int levelCount, PixelFormat format);
// The same for a w x h x d volume of bytesPerPixel-byte pixels.
int64_t getVolumeBytes(int width, int height, int depth, int bytesPerPixel, int firstLevel, int levelCount);
// Gives pixels room for size bytes: an owned block grows in place, a borrowed one is copied
// (its first held bytes) into a new block; either way the block is then owned. False on no memory.
bool growPixelBlock(unsigned char*& pixels, bool& ownsPixels, size_t size, size_t held);

// Exchanges byte 0 and byte 2 of count elements, stride bytes apart.
void swapRedBlue(unsigned char* data, int count, int stride);
int nearestPowerOfTwo(int x);
// Cubic convolution of samples at -1, 0, 1, 2; t is the fraction in 1/128 steps.
int cubicInterpolate(int a, int b, int c, int d, int t);

class Image {
public:
    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    unsigned char* pixels;
    int width;
    int height;
    int levels;
    PixelFormat format;
    bool ownsPixels;

    void release();
    void clear();
    void setPixels(unsigned char* data, int width, int height, PixelFormat format, bool ownsPixels, bool fullChain);
    // Grows the block to the full chain size, keeping its contents; the image owns the result.
    bool reserveFullChain();

    int getWidth(int level) const;
    int getHeight(int level) const;
    int getFullLevelCount() const;
    int getByteSize(int firstLevel, int levelCount, PixelFormat format = FORMAT_NONE) const;
    int getPixelCount(int firstLevel, int levelCount) const;
    unsigned char* getLevelData(int level) const;

    // Readers: false (and the image left empty) when the file is missing or not sound.
    bool load(const char* path, bool rgbOrder, int mipMode);
    bool loadDDS(const char* path, bool rgbOrder, bool reserveMipMaps);
    bool loadJPEG(const char* path, bool rgbOrder, bool reserveMipMaps);
    bool loadPNG(const char* path, bool rgbOrder, bool reserveMipMaps);
    bool loadTGA(const char* path, bool rgbOrder, bool reserveMipMaps);
    bool loadBMP(const char* path, bool rgbOrder, bool reserveMipMaps);
    bool loadPCX(const char* path, bool rgbOrder, bool reserveMipMaps);
    // What load does after a reader: power-of-two size, level count, mip building.
    void finishLoad(int mipMode);

    // Writers never change the image.
    bool save(const char* path, bool rgbOrder, int quality) const;
    bool saveDDS(const char* path, bool rgbOrder) const;
    bool saveJPEG(const char* path, bool rgbOrder, int quality) const;
    bool savePNG(const char* path, bool rgbOrder) const;
    bool saveTGA(const char* path, bool rgbOrder) const;
    bool saveBMP(const char* path, bool rgbOrder) const;
    bool savePCX(const char* path, bool rgbOrder = true) const;

    bool createMipMaps();
    bool colorMipMaps();
    bool decompress();
    bool resize(int newWidth, int newHeight, int filter);
    bool toGrayscale(bool rgbOrder, bool shrink);
    bool toNormalMap(bool rgbOrder);
    bool levelToAlpha();
    // RGB8 to RGBA8 with every pixel opaque, all levels; false for any other format.
    bool addOpaqueAlpha();

private:
    // RGB8 or RGBA8 to RGBA8, every level's alpha alphaOf(level, levels).
    bool toRGBA(unsigned char (*alphaOf)(int level, int levels));
    // Makes buffer (size bytes, owned) the pixel block, freeing the old one if owned.
    void adoptPixels(unsigned char* buffer);
};

class Image3D {
public:
    Image3D();
    ~Image3D();
    Image3D(const Image3D&) = delete;
    Image3D& operator=(const Image3D&) = delete;

    unsigned char* pixels;
    int width;
    int height;
    int depth;
    int bytesPerPixel;
    int levels;
    bool ownsPixels;

    void clear();

    int getWidth(int level) const;
    int getHeight(int level) const;
    int getDepth(int level) const;
    int getFullLevelCount() const;
    int getByteSize(int firstLevel, int levelCount) const;
    unsigned char* getLevelData(int level) const;

    bool loadDDS(const char* path);
    bool createMipMaps();
};
