// Writes the seed corpus of the image reader fuzz targets: small files made by
// our own writers, plus the variants they do not write (compressed DDS, volumes,
// run-length TGA, top-down BMP, PNG colour types, CMYK JPEG), built here byte by byte.
#include "assets/Image.h"
#include "assets/ImageBytes.h"
#include "fuzz/CmykJpeg.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Folder that the writers below put in front of each file name. main points it at one reader's
// subfolder before each group, and that folder must already exist because fopen does not create
// it.
std::string root;

void writeFile(const std::string& name, const Bytes& bytes)
{
    FILE* f = std::fopen((root + "/" + name).c_str(), "wb");
    if (!f) std::exit(1);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// An owned picture whose bytes vary in every channel, with room for the full chain.
void picture(Image& image, int w, int h, PixelFormat format)
{
    // This first call passes no pixels; it gives the image its size, format and level count, so
    // that getByteSize can tell how much to allocate.
    image.setPixels(nullptr, w, h, format, true, true);
    const int size = image.getByteSize(0, image.levels);
    unsigned char* data = (unsigned char*)std::malloc(size);
    // The i / 5 term shifts the pattern after every fifth byte, so it does not simply repeat every
    // 256 bytes: bytes 4 and 5 are 148 and 186.
    for (int i = 0; i < size; i++) data[i] = (unsigned char)(i * 37 + i / 5);
    image.setPixels(data, w, h, format, true, false);
}

void save(const char* name, int w, int h, PixelFormat format, bool mips = false)
{
    Image image;
    picture(image, w, h, format);
    if (mips) image.createMipMaps();
    if (!image.save((root + "/" + name).c_str(), true, 75)) std::exit(1);
}

// Builds the four magic bytes plus the 124-byte header. Fields not set here, the flags among them,
// stay zero. A null fourCC leaves an uncompressed format described by its bit count alone.
Bytes ddsHeader(int w, int h, int depth, const char* fourCC, int bits, int mipCount)
{
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put32(&b[4], 124);
    put32(&b[12], h);
    put32(&b[16], w);
    put32(&b[24], depth);
    put32(&b[28], mipCount);
    if (fourCC) std::memcpy(&b[84], fourCC, 4);
    put32(&b[88], bits);
    return b;
}

// Takes the header by value, so the caller's copy stays unchanged and can be used again. The
// filler restarts at 7 in each call (7, 60, 113, ...), which makes the output the same on every
// run.
Bytes withData(Bytes b, size_t size)
{
    for (size_t i = 0; i < size; i++) b.push_back((unsigned char)(i * 53 + 7));
    return b;
}

void png(const char* name, int w, int h, int colourType, int depth, bool interlaced, bool extras)
{
    FILE* f = std::fopen((root + "/" + name).c_str(), "wb");
    if (!f) std::exit(1);
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_init_io(p, f);
    png_set_IHDR(p, info, w, h, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    // Two alpha entries for four colours: index 0 is transparent, 1 is half transparent, and
    // libpng treats the rest as opaque.
    png_byte alpha[2] = {0, 128};
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(p, info, palette, 4);
        png_set_tRNS(p, info, alpha, 2, nullptr);
    }
    if (extras) {
        // Palette index, red, green, blue and grey in one struct; libpng writes the members that
        // suit the colour type.
        png_color_16 background = {0, 10, 20, 30, 40};
        png_set_bKGD(p, info, &background);
        png_set_gAMA(p, info, 0.45455);
    }
    // The palette, transparency, background and gamma must be set before this call, which writes
    // them ahead of the pixels.
    png_write_info(p, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA                                     ? 2
                                                                                                       : 1;
    // Rows are rounded up to whole bytes: 5 palette pixels of 2 bits need 10 bits, so 2 bytes a
    // row and 8 for 4 rows.
    Bytes rows = withData({}, (size_t)h * ((w * channels * depth + 7) / 8));
    std::vector<png_bytep> pointers(h);
    for (int i = 0; i < h; i++) pointers[i] = &rows[(size_t)i * rows.size() / h];
    // Takes the whole picture at once, so libpng can make the Adam7 passes itself.
    png_write_image(p, pointers.data());
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    std::fclose(f);
}

// A four-component JPEG as Adobe writes them: CMYK or YCCK, with its marker.
void cmykJpeg(const char* name, int w, int h, J_COLOR_SPACE space)
{
    const Bytes rows = withData({}, (size_t)w * h * 4);
    if (!writeCmykJpeg((root + "/" + name).c_str(), w, h, rows.data(), space, true)) std::exit(1);
}

// Types used below are 1 (colour-mapped), 2 (true colour) and 10 (run-length true colour).
// Descriptor bit 0x20 puts the top row first and 0x10 stores pixels right to left.
Bytes tgaHeader(int w, int h, int depth, int type, int descriptor)
{
    Bytes b(18, 0);
    b[2] = (unsigned char)type;
    put16(&b[12], w);
    put16(&b[14], h);
    b[16] = (unsigned char)depth;
    b[17] = (unsigned char)descriptor;
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string corpus = argv[1];

    root = corpus + "/dds";
    save("rgba-chain.dds", 8, 8, FORMAT_RGBA8, true);
    save("rgb.dds", 5, 3, FORMAT_RGB8);
    save("rgb565.dds", 2, 2, FORMAT_RGB565);
    // DXT1 takes 8 bytes per 4x4 block. The 8x8 level has 4 blocks, and the 4x4, 2x2 and 1x1
    // levels still take one each: 56 bytes.
    writeFile("dxt1-chain.dds", withData(ddsHeader(8, 8, 0, "DXT1", 0, 4), 8 * (4 + 1 + 1 + 1)));
    writeFile("dxt3.dds", withData(ddsHeader(4, 4, 0, "DXT3", 0, 0), 16));
    writeFile("dxt5-chain.dds", withData(ddsHeader(8, 4, 0, "DXT5", 0, 4), 16 * (2 + 1 + 1 + 1)));

    root = corpus + "/dds3d";
    // Volume levels halve in depth too: 64, 8 and 1 voxels of 3 bytes, 219 bytes in all.
    writeFile("rgb-chain.dds", withData(ddsHeader(4, 4, 4, nullptr, 24, 3), 3 * (64 + 8 + 1)));
    writeFile("rgba.dds", withData(ddsHeader(2, 2, 2, nullptr, 32, 0), 32));
    writeFile("grey.dds", withData(ddsHeader(4, 2, 1, nullptr, 8, 0), 8));

    root = corpus + "/jpeg";
    save("rgb.jpg", 8, 8, FORMAT_RGB8);
    save("grey.jpg", 16, 8, FORMAT_I8);
    save("odd.jpg", 5, 3, FORMAT_RGB8);
    cmykJpeg("cmyk.jpg", 8, 8, JCS_CMYK);
    cmykJpeg("ycck.jpg", 16, 16, JCS_YCCK);

    root = corpus + "/png";
    save("rgba.png", 8, 8, FORMAT_RGBA8);
    save("rgb.png", 5, 3, FORMAT_RGB8);
    save("grey.png", 4, 4, FORMAT_I8);
    png("palette.png", 5, 4, PNG_COLOR_TYPE_PALETTE, 2, false, false);
    png("rgb16.png", 3, 2, PNG_COLOR_TYPE_RGB, 16, false, true);
    png("grey-alpha.png", 4, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false);
    png("interlaced.png", 9, 9, PNG_COLOR_TYPE_RGB, 8, true, true);

    root = corpus + "/tga";
    save("rgb.tga", 5, 3, FORMAT_RGB8);
    save("rgba.tga", 4, 4, FORMAT_RGBA8);
    save("grey.tga", 3, 3, FORMAT_I8);
    Bytes rle = tgaHeader(4, 2, 24, 10, 0);
    // 0x82 repeats one pixel three times (low bits plus one); 0x04 announces five literal pixels.
    // Together they fill the 8 pixels, and the literal packet crosses from the first row into the
    // second.
    rle.insert(rle.end(), {0x82, 1, 2, 3, 0x04, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    writeFile("rle.tga", rle);
    writeFile("rgb16-top.tga", withData(tgaHeader(3, 2, 16, 2, 0x20), 12));
    writeFile("rgb-right-to-left.tga", withData(tgaHeader(3, 2, 24, 2, 0x10), 18));
    Bytes map15 = tgaHeader(3, 2, 8, 1, 0); // a colour map of 5 entries of 15 bits
    map15[1] = 1;
    put16(&map15[5], 5);
    map15[7] = 15;
    // Ten bytes of map, then six indices. The indices continue the filler pattern from 25, so they
    // all lie beyond the five entries.
    writeFile("map15.tga", withData(map15, 5 * 2 + 6));

    root = corpus + "/bmp";
    save("rgb.bmp", 5, 3, FORMAT_RGB8);
    save("rgba.bmp", 4, 2, FORMAT_RGBA8);
    save("grey.bmp", 3, 3, FORMAT_I8);
    Bytes topDown(54, 0);
    topDown[0] = 'B';
    topDown[1] = 'M';
    put32(&topDown[10], 54);
    put32(&topDown[14], 40);
    put32(&topDown[18], 2);
    // A negative height marks the top row as stored first.
    put32(&topDown[22], (uint32_t)-2);
    put16(&topDown[26], 1);
    put16(&topDown[28], 24);
    // A row of two 24-bit pixels is 6 bytes, padded to 8, so two rows take 16.
    writeFile("top-down.bmp", withData(topDown, 16));
    Bytes rle8 = withData(topDown, 1024); // 8 bits, run-length coded, bottom row first
    put32(&rle8[22], 3);
    put16(&rle8[28], 8);
    put32(&rle8[30], 1);
    // The pixels now start after a palette of 256 four-byte entries.
    put32(&rle8[10], 54 + 1024);
    // A run of three 9s, end of line, a move right by one, three literal indices (4, 5, 6) with a
    // pad byte, end of line, end of bitmap. The run and the literals are both longer than the
    // 2-pixel row.
    rle8.insert(rle8.end(), {3, 9, 0, 0, 0, 2, 1, 0, 0, 3, 4, 5, 6, 0, 0, 0, 0, 1});
    writeFile("rle8.bmp", rle8);

    root = corpus + "/pcx";
    save("rgb.pcx", 5, 3, FORMAT_RGB8);
    save("grey.pcx", 4, 4, FORMAT_I8);
    return 0;
}
