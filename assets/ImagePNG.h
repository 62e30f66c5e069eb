#pragma once
// libpng error handling shared by the PNG reader and writer: errors return through
// the jump buffer of the call, and nothing is printed.
#include <png.h>

namespace imagefile {

inline void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void pngWarning(png_structp, png_const_charp) {}

} // namespace imagefile
