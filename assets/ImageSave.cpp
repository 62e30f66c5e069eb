// The writer chosen by the file name's extension.
#include "assets/ImageFile.h"

// Only JPEG uses quality. Each writer checks for itself whether the picture's format and size suit
// its file type, so a known extension can still give false.
bool Image::save(const char* path, bool rgbOrder, int quality) const
{
    switch (imagefile::fileType(path)) {
    case imagefile::TYPE_DDS: return saveDDS(path, rgbOrder);
    case imagefile::TYPE_JPG:
    case imagefile::TYPE_JPEG: return saveJPEG(path, rgbOrder, quality);
    case imagefile::TYPE_PNG: return savePNG(path, rgbOrder);
    case imagefile::TYPE_TGA: return saveTGA(path, rgbOrder);
    case imagefile::TYPE_BMP: return saveBMP(path, rgbOrder);
    case imagefile::TYPE_PCX: return savePCX(path, rgbOrder);
    default: return false;
    }
}
