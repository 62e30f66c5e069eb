// PNG reader through libpng: grey, RGB, RGBA, palettes and low bit depths expanded to 8 bits.
#include "assets/ImageFile.h"
#include "assets/ImagePNG.h"
#include "assets/ImageReaders.h"

#include <cstdlib>

namespace imagefile {

namespace {

// The largest buffer a chunk other than the image data may need.
constexpr png_alloc_size_t maxChunkBytes = maxBytes / 64;

// Requests the transformations to 8-bit grey, RGB or RGBA.
void requestTransforms(png_structp png, png_infop info, bool rgbOrder)
{
    png_uint_32 width, height;
    int bitDepth, colourType;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
    if (bitDepth < 8) png_set_expand(png);
    if (transparency) png_set_expand(png);
    png_color_16p background;
    const bool composited = png_get_bKGD(png, info, &background) != 0;
    if (composited) png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double gamma;
    if (png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
    // Grey with alpha has no format of its own: it becomes RGBA.
    const bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (grey && alpha && !composited) png_set_gray_to_rgb(png);
    if (!rgbOrder) png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Bounds what the chunks around the picture may cost: libpng sizes some buffers by a chunk's
// stated length and only warns when that is absurd, so a few bytes could claim gigabytes.
void limitChunks(png_structp png)
{
    png_set_user_limits(png, maxSide, maxSide);
    // Buffers sized from what a chunk says of itself: ICC profiles, for one.
    png_set_chunk_malloc_max(png, maxChunkBytes);
    // No text, suggested-palette or unknown chunks are kept: they are skipped without a buffer.
    png_set_chunk_cache_max(png, 1);
    // Calibration, scale and Exif chunks would be buffered whole: skipped as well, nothing uses them.
    static const png_byte unused[] = "pCAL\0sCAL\0eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, 3);
}

} // namespace

bool readPNG(Image& image, FILE* file, bool rgbOrder, bool reserveMipMaps)
{
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_sig_bytes(png, 8);
        limitChunks(png);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // Lets the fuzzer past the checksums to the decoding behind them.
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_read_info(png, info);
        requestTransforms(png, info, rgbOrder);
        const int width = (int)png_get_image_width(png, info), height = (int)png_get_image_height(png, info);
        const PixelFormat format = byteFormat(png_get_channels(png, info));
        // Rows must be exactly what the buffer holds: 8 bits per channel.
        const bool fits = png_get_rowbytes(png, info) == (size_t)width * getChannelCount(format);
        if (format != FORMAT_NONE && fits && allocate(image, width, height, format, reserveMipMaps)) {
            rows = (png_bytep*)std::malloc(sizeof(png_bytep) * height);
            if (rows) {
                const size_t rowBytes = (size_t)width * getChannelCount(format);
                for (int i = 0; i < height; i++) rows[i] = image.pixels + i * rowBytes;
                png_read_image(png, rows);
                png_read_end(png, nullptr);
                ok = true;
            }
        }
    }
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

} // namespace imagefile
