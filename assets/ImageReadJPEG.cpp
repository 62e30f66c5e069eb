// JPEG reader through libjpeg: grey, RGB and four-component pictures.
#include "assets/ImageFile.h"
#include "assets/ImageJPEG.h"
#include "assets/ImageReaders.h"

namespace imagefile {

bool readJPEG(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps)
{
    jpeg_decompress_struct info = {};
    JpegErrors errors;
    info.err = jpegErrorManager(errors);
    volatile bool ok = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = 2 * maxBytes;
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        // Refuse absurd sizes before the decoder allocates for them.
        const PixelFormat guess = byteFormat(info.num_components);
        if (guess != FORMAT_NONE && sizeIsSane((int)info.image_width, (int)info.image_height, guess)) {
            jpeg_start_decompress(&info);
            const int width = (int)info.output_width, height = (int)info.output_height;
            const int components = info.output_components;
            const PixelFormat format = byteFormat(components);
            if (format != FORMAT_NONE && allocate(image, width, height, format, reserveMipMaps)) {
                const size_t rowBytes = (size_t)width * components;
                bool rowsRead = true;
                while (rowsRead && info.output_scanline < info.output_height) {
                    JSAMPROW row = image.pixels + info.output_scanline * rowBytes;
                    rowsRead = jpeg_read_scanlines(&info, &row, 1) == 1;
                    if (rowsRead && components >= 3 && !rgbOrder) swapRedBlue(row, width, components);
                }
                if (rowsRead) {
                    jpeg_finish_decompress(&info);
                    ok = true;
                }
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return ok;
}

} // namespace imagefile
