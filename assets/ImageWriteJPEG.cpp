// JPEG writer through libjpeg: grey and RGB pictures, level 0.
#include "assets/ImageFile.h"
#include "assets/ImageJPEG.h"

#include <cstring>

using namespace imagefile;

namespace {

// Encodes level 0; swapped, when given, is a row buffer for turning blue-first rows red-first.
bool encode(const Image& image, FILE* file, int quality, unsigned char* swapped)
{
    // Zeroed so that the destroy call at the end finds no stray pointers if an error jumps out
    // early.
    jpeg_compress_struct info = {};
    JpegErrors errors;
    info.err = jpegErrorManager(errors);
    // Volatile because it changes between setjmp and a possible longjmp; a plain local could have
    // an indeterminate value after the jump.
    volatile bool written = false;
    if (setjmp(errors.jump) == 0) {
        const int components = getChannelCount(image.format);
        const size_t rowBytes = (size_t)image.width * components;
        jpeg_create_compress(&info);
        info.in_color_space = image.format == FORMAT_I8 ? JCS_GRAYSCALE : JCS_RGB;
        // The defaults depend on in_color_space, so that is set first; the quality comes after, or
        // the defaults would replace it.
        jpeg_set_defaults(&info);
        info.image_width = (JDIMENSION)image.width;
        info.image_height = (JDIMENSION)image.height;
        info.input_components = components;
        info.input_gamma = 1.0;
        info.data_precision = 8;
        jpeg_set_quality(&info, quality, FALSE);
        jpeg_stdio_dest(&info, file);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            // libjpeg advances next_scanline with each row written, so it serves as both loop
            // counter and row index.
            JSAMPROW row = image.pixels + info.next_scanline * rowBytes;
            if (swapped) {
                // The swap works on a copy because the image is const and must keep its byte
                // order.
                std::memcpy(swapped, row, rowBytes);
                swapRedBlue(swapped, image.width, 3);
                row = swapped;
            }
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        // Reached only when no libjpeg call has jumped, so an error at any step leaves the result
        // false.
        written = true;
    }
    // Runs after success and after an error jump alike, releasing what libjpeg allocated.
    jpeg_destroy_compress(&info);
    return written;
}

} // namespace

// Owns the file and the row buffer while encode runs. An error jump lands inside encode, so it
// skips neither of their destructors.
bool Image::saveJPEG(const char* path, bool rgbOrder, int quality) const
{
    if ((format != FORMAT_I8 && format != FORMAT_RGB8) || !hasPicture(*this, JPEG_MAX_DIMENSION)) return false;
    SafeFile file(path);
    if (!file.get()) return false;
    // Stays empty for grey or red-first pictures; encode then gets null and passes the image's
    // rows on directly.
    std::vector<unsigned char> swappedRow(format == FORMAT_RGB8 && !rgbOrder ? (size_t)width * 3 : 0);
    const bool written = encode(*this, file.get(), quality, swappedRow.empty() ? nullptr : swappedRow.data());
    return file.commit(written);
}
