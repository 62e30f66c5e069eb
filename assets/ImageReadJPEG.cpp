// JPEG reader through libjpeg: grey, RGB, and CMYK pictures turned into RGB.
#include "assets/ImageFile.h"
#include "assets/ImageJPEG.h"
#include "assets/ImageReaders.h"

namespace imagefile {

namespace {

// One row of CMYK into RGB. Adobe's files (those with its marker) store the inks
// inverted, 255 meaning none; others store them as they are.
void cmykToRgb(const unsigned char* cmyk, unsigned char* rgb, int width, bool inverted)
{
    for (int x = 0; x < width; x++, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int i = 0; i < 3; i++) {
            const unsigned c = inverted ? cmyk[i] : 255 - cmyk[i];
            rgb[i] = (unsigned char)((c * k + 127) / 255);
        }
    }
}

} // namespace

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
        // Four components are CMYK, or YCCK, which the decoder turns into CMYK; both load as RGB.
        const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        if (cmyk) info.out_color_space = JCS_CMYK;
        // Refuse absurd sizes before the decoder allocates for them.
        const PixelFormat guess = cmyk ? FORMAT_RGB8 : byteFormat(info.num_components);
        if (guess != FORMAT_NONE && sizeIsSane((int)info.image_width, (int)info.image_height, guess)) {
            jpeg_start_decompress(&info);
            const int width = (int)info.output_width, height = (int)info.output_height;
            const int components = info.output_components;
            const PixelFormat format = cmyk ? (components == 4 ? FORMAT_RGB8 : FORMAT_NONE) : byteFormat(components);
            if (format != FORMAT_NONE && allocate(image, width, height, format, reserveMipMaps)) {
                const int channels = getChannelCount(format);
                const size_t rowBytes = (size_t)width * channels;
                // CMYK rows are decoded into a row of the decoder's own, freed with it.
                JSAMPROW inks = cmyk ? (*info.mem->alloc_sarray)((j_common_ptr)&info, JPOOL_IMAGE,
                                                                  (JDIMENSION)width * 4, 1)[0]
                                     : nullptr;
                bool rowsRead = true;
                while (rowsRead && info.output_scanline < info.output_height) {
                    JSAMPROW row = image.pixels + info.output_scanline * rowBytes;
                    JSAMPROW decoded = inks ? inks : row;
                    rowsRead = jpeg_read_scanlines(&info, &decoded, 1) == 1;
                    if (rowsRead && inks) cmykToRgb(inks, row, width, info.saw_Adobe_marker);
                    if (rowsRead && channels >= 3 && !rgbOrder) swapRedBlue(row, width, channels);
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
