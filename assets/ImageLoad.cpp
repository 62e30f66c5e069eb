// The loader: picks a reader by extension, then sizes and builds the mip chain.
#include "assets/ImageFile.h"
#include "assets/ImageReaders.h"

using namespace imagefile;

namespace {

// The image is emptied before the file is opened, so even a path that cannot be opened leaves no
// old picture behind.
bool loadWith(Image& image, Reader reader, const char* path, bool rgbOrder, bool reserveMipMaps)
{
    image.clear();
    File file(path, "rb");
    if (!file.get()) return false;
    if (reader(image, file.get(), rgbOrder, reserveMipMaps)) return true;
    // A reader can fail after it has begun to fill the image: readDDS sets size, format and level
    // count before it reads the pixels. Clearing here keeps such a half-filled picture from the
    // caller.
    image.clear();
    return false;
}

} // namespace

bool Image::loadDDS(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readDDS, path, rgbOrder, reserveMipMaps);
}

bool Image::loadJPEG(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readJPEG, path, rgbOrder, reserveMipMaps);
}

bool Image::loadPNG(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readPNG, path, rgbOrder, reserveMipMaps);
}

bool Image::loadTGA(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readTGA, path, rgbOrder, reserveMipMaps);
}

bool Image::loadBMP(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readBMP, path, rgbOrder, reserveMipMaps);
}

bool Image::loadPCX(const char* path, bool rgbOrder, bool reserveMipMaps)
{
    return loadWith(*this, readPCX, path, rgbOrder, reserveMipMaps);
}

bool Image::load(const char* path, bool rgbOrder, int mipMode)
{
    // Indexed by the number fileType() returns, so the order here must follow those type numbers.
    // Two of them share the JPEG reader.
    static const Reader readers[] = {readDDS, readJPEG, readJPEG, readPNG, readTGA, readBMP, readPCX};
    clear();
    const int type = fileType(path);
    if (type < 0) return false;
    if (!loadWith(*this, readers[type], path, rgbOrder, mipMode > 0)) return false;
    finishLoad(mipMode);
    return true;
}

// Runs after a successful read, when size and format are known.
void Image::finishLoad(int mipMode)
{
    if (mipMode <= MIPMAPS_NONE) {
        levels = 1;
        return;
    }
    const int w = nearestPowerOfTwo(width), h = nearestPowerOfTwo(height);
    // Compressed pictures cannot be resized and keep their size.
    if (w != width || h != height) resize(w, h, RESIZE_BILINEAR);
    // Must come after the resize, because the full count depends on the final size.
    if (levels == 0) levels = getFullLevelCount();
    // Level 0 has to be at its final size by now, as the smaller levels are filtered from it.
    if (mipMode == MIPMAPS_CREATE) createMipMaps();
}

bool Image3D::loadDDS(const char* path)
{
    clear();
    File file(path, "rb");
    if (!file.get()) return false;
    if (readDDSVolume(*this, file.get())) return true;
    clear();
    return false;
}
