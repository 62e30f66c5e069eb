#pragma once
// The image readers on an open stream, positioned at the start of the picture.
// Each sets size, format and pixels (loadDDS also levels) or fails; on failure
// the image may hold a partial result, which the caller clears.
#include "assets/Image.h"

#include <cstdio>

namespace imagefile {

using Reader = bool (*)(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);

bool readDDS(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readJPEG(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readPNG(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readTGA(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readBMP(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readPCX(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps);
bool readDDSVolume(Image3D& image, FILE* file);

} // namespace imagefile
