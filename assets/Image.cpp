// Image and Image3D: pixel blocks, mip levels and format queries.
#include "assets/Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps pictures and volumes as one block with the mip levels stored end to end, largest first,
// and finds every size and offset by arithmetic. A level's sides come from halving the base sides,
// byte counts from summing levels, and a level's address from the bytes before it, so these sums
// must agree with whatever fills the block. A block is either owned and freed with std::free, or
// borrowed and left alone; the pointer and its ownership flag must change together.
int levelSize(int size, int level)
{
    // Shifting an int by 32 or more is undefined, and 31 halvings already bring any size down to
    // the minimum of 1.
    if (level >= 31) return 1;
    int s = level > 0 ? size >> level : size;
    return s < 1 ? 1 : s;
}

// Counts halvings until zero, so a side of 256 gives 9, its number of mip levels; zero and
// negative values give 0.
int bitLength(int x)
{
    int n = 0;
    while (x > 0) {
        n++;
        x >>= 1;
    }
    return n;
}

} // namespace

int getChannelCount(PixelFormat format)
{
    // Indexed by the PixelFormat value: a new format needs an entry here and in getStorageSize,
    // and both range checks moved.
    static const int channels[] = {0, 1, 3, 4, 1, 3, 4, 3, 3, 4, 4};
    return format >= 0 && format <= FORMAT_DXT5 ? channels[format] : 0;
}

int getStorageSize(PixelFormat format)
{
    static const int sizes[] = {0, 1, 3, 4, 4, 12, 16, 2, 8, 16, 16};
    return format >= 0 && format <= FORMAT_DXT5 ? sizes[format] : 0;
}

int64_t getLevelBytes(int width, int height, int firstLevel, int levelCount, PixelFormat format)
{
    // Starts at twice the first level because the loop halves before it adds. A 4x2 picture starts
    // at 8x4 and sums 8 + 2 + 1 = 11 pixels.
    int64_t w = 2 * (int64_t)levelSize(width, firstLevel);
    int64_t h = 2 * (int64_t)levelSize(height, firstLevel);
    int64_t sum = 0;
    for (int i = 0; i < levelCount; i++) {
        // Ends the chain after 1x1, which lets callers pass INT_MAX for all remaining levels.
        if (w == 1 && h == 1) break;
        if (w > 1) w >>= 1;
        if (h > 1) h >>= 1;
        // Blocks round up, so a 2x2 or 1x1 level still takes one whole 4x4 block.
        sum += isCompressedFormat(format) ? ((w + 3) / 4) * ((h + 3) / 4) : w * h;
    }
    return sum * getStorageSize(format);
}

// Depth halves along with the other sides: 4x4x4 sums 64 + 8 + 1 = 73 pixels.
int64_t getVolumeBytes(int width, int height, int depth, int bytesPerPixel, int firstLevel, int levelCount)
{
    int64_t w = 2 * (int64_t)levelSize(width, firstLevel);
    int64_t h = 2 * (int64_t)levelSize(height, firstLevel);
    int64_t d = 2 * (int64_t)levelSize(depth, firstLevel);
    int64_t sum = 0;
    for (int i = 0; i < levelCount; i++) {
        if (w == 1 && h == 1 && d == 1) break;
        if (w > 1) w >>= 1;
        if (h > 1) h >>= 1;
        if (d > 1) d >>= 1;
        sum += w * h * d;
    }
    return sum * bytesPerPixel;
}

bool growPixelBlock(unsigned char*& pixels, bool& ownsPixels, size_t size, size_t held)
{
    if (ownsPixels) {
        unsigned char* grown = (unsigned char*)std::realloc(pixels, size);
        // A failed realloc leaves the old block valid, so pixels is replaced only after this test.
        if (!grown) return false;
        pixels = grown;
        return true;
    }
    unsigned char* copy = (unsigned char*)std::malloc(size);
    if (!copy) return false;
    if (pixels) std::memcpy(copy, pixels, held);
    pixels = copy;
    ownsPixels = true;
    return true;
}

namespace {

// Stride 0 takes the stride at run time; a constant one lets the compiler use vector shuffles.
template <int Stride>
void swapBytes0And2(unsigned char* data, int count, int stride)
{
    const int step = Stride ? Stride : stride;
    for (int i = 0; i < count; i++, data += step) {
        const unsigned char t = data[0];
        data[0] = data[2];
        data[2] = t;
    }
}

} // namespace

void swapRedBlue(unsigned char* data, int count, int stride)
{
    if (stride == 3)
        swapBytes0And2<3>(data, count, stride);
    else if (stride == 4)
        swapBytes0And2<4>(data, count, stride);
    else
        swapBytes0And2<0>(data, count, stride);
}

int nearestPowerOfTwo(int x)
{
    if (x < 1) return 1;
    int b = bitLength(x) - 1;
    // The bit below the highest one tells whether x has reached the midpoint: 5 gives 4, 6 gives
    // 8. From 3 * 2^29 up the next power does not fit an int, hence INT_MAX.
    if (b > 0 && (x >> (b - 1)) & 1) return b >= 30 ? INT_MAX : 1 << (b + 1);
    return 1 << b;
}

int cubicInterpolate(int a, int b, int c, int d, int t)
{
    // 64-bit intermediates: the same results wherever 32 bits suffice, no overflow where they do not.
    int64_t v = ((int64_t)(a - b) * 128 + (int64_t)(t - 128) * (b - a - c + d)) * t;
    // Both 16384 * 128 and the weight of b are 2^21, so t = 0 gives exactly b and t = 128 exactly
    // c. In between the curve can overshoot: 0, 255, 255, 0 at t = 64 gives 318, so byte samples
    // need clamping afterwards.
    v = (v + (int64_t)(c - a) * 16384) * t + (int64_t)b * (1 << 21);
    return (int)(v >> 21);
}

Image::Image()
    : pixels(nullptr), width(0), height(0), levels(0), format(FORMAT_NONE), ownsPixels(true)
{
}

Image::~Image()
{
    if (ownsPixels) std::free(pixels);
}

// Size, level count and format stay as they were. The flag returns to true so that a block stored
// next counts as owned.
void Image::release()
{
    if (ownsPixels) std::free(pixels);
    pixels = nullptr;
    ownsPixels = true;
}

void Image::clear()
{
    release();
    width = 0;
    height = 0;
    levels = 0;
    format = FORMAT_NONE;
}

void Image::setPixels(unsigned char* data, int w, int h, PixelFormat f, bool owns, bool fullChain)
{
    // The old block goes first, so data must not be the block this image already owns.
    release();
    pixels = data;
    width = w;
    height = h;
    format = f;
    ownsPixels = owns;
    // Reads the width and height set above, so it has to follow them.
    levels = fullChain ? getFullLevelCount() : 1;
}

void Image::adoptPixels(unsigned char* buffer)
{
    release();
    pixels = buffer;
}

bool Image::reserveFullChain()
{
    size_t full = (size_t)getByteSize(0, INT_MAX);
    if (full == 0) return false;
    // A level count of 0 still means level 0 is held, as after imagefile::allocate, which does not
    // set levels. The count is not raised here, so getLevelData keeps returning null for the new
    // levels.
    return growPixelBlock(pixels, ownsPixels, full, (size_t)getByteSize(0, levels < 1 ? 1 : levels));
}

int Image::getWidth(int level) const { return levelSize(width, level); }

int Image::getHeight(int level) const { return levelSize(height, level); }

int Image::getFullLevelCount() const { return bitLength(width > height ? width : height); }

int Image::getByteSize(int firstLevel, int levelCount, PixelFormat f) const
{
    return (int)getLevelBytes(width, height, firstLevel, levelCount, f == FORMAT_NONE ? format : f);
}

int Image::getPixelCount(int firstLevel, int levelCount) const
{
    // The byte count of a one-byte plain format is the pixel count.
    return (int)getLevelBytes(width, height, firstLevel, levelCount, FORMAT_I8);
}

unsigned char* Image::getLevelData(int level) const
{
    // Tests levels, not the room reserved; a released image still has its count, hence the pixel
    // test.
    if (level >= levels || !pixels) return nullptr;
    return pixels + getByteSize(0, level);
}

Image3D::Image3D()
    : pixels(nullptr), width(0), height(0), depth(0), bytesPerPixel(0), levels(0), ownsPixels(true)
{
}

Image3D::~Image3D()
{
    if (ownsPixels) std::free(pixels);
}

void Image3D::clear()
{
    if (ownsPixels) std::free(pixels);
    pixels = nullptr;
    ownsPixels = true;
    width = height = depth = bytesPerPixel = levels = 0;
}

int Image3D::getWidth(int level) const { return levelSize(width, level); }

int Image3D::getHeight(int level) const { return levelSize(height, level); }

int Image3D::getDepth(int level) const { return levelSize(depth, level); }

int Image3D::getFullLevelCount() const
{
    int m = width > height ? width : height;
    return bitLength(m > depth ? m : depth);
}

int Image3D::getByteSize(int firstLevel, int levelCount) const
{
    return (int)getVolumeBytes(width, height, depth, bytesPerPixel, firstLevel, levelCount);
}

unsigned char* Image3D::getLevelData(int level) const
{
    if (level >= levels || !pixels) return nullptr;
    return pixels + getByteSize(0, level);
}
