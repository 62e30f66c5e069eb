// PNG writer through libpng: grey, RGB and RGBA pictures, level 0.
#include "assets/ImageFile.h"
#include "assets/ImagePNG.h"

using namespace imagefile;

// Picks the PNG colour type from the format, then lets libpng encode row by row straight into the
// file.
bool Image::savePNG(const char* path, bool rgbOrder) const
{
    int colourType;
    switch (format) {
    case FORMAT_I8: colourType = PNG_COLOR_TYPE_GRAY; break;
    case FORMAT_RGB8: colourType = PNG_COLOR_TYPE_RGB; break;
    case FORMAT_RGBA8: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: return false;
    }
    if (!hasPicture(*this, PNG_USER_WIDTH_MAX)) return false;
    SafeFile file(path);
    if (!file.get()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    // If either structure cannot be created, info is null: the encoding is skipped and written
    // stays false.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    // libpng errors return here with a nonzero value, which skips the block. The file object is
    // created earlier, so the jump passes over no destructor.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        // Tells libpng that the rows are blue first; it reorders them while writing and the image
        // stays unchanged.
        if (!rgbOrder) png_set_bgr(png);
        png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t rowBytes = (size_t)width * getChannelCount(format);
        for (int i = 0; i < height; i++) png_write_row(png, pixels + i * rowBytes);
        png_write_end(png, nullptr);
        written = true;
    }
    // Called on every path, also when creation failed, as libpng accepts null structures here.
    png_destroy_write_struct(&png, &info);
    return file.commit(written);
}
