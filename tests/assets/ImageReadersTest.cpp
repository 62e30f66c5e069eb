/*
 * Feeds small picture files to the image loaders and checks the pixels, format, size and number of
 * levels that come back. Builders make BMP, DDS, TGA and PCX headers as byte arrays; a test
 * appends data or patches single fields, and the fixture writes the bytes to a temporary folder
 * and hands the path to the loader. PNG and JPEG files are written through encoders instead. The
 * second argument of load picks the channel order: true gives red first, false blue first. Several
 * tests reuse one picture, so a refused file must also clear what an earlier load left.
 */
#include "assets/ImageFixtures.h"
#include "fuzz/CmykJpeg.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Builds the 4-byte magic and the 124-byte header of a DDS file, 128 bytes in all; the caller
// appends the levels. A null fourCC leaves offset 84 at zero, which marks uncompressed pixels
// whose size comes from bits. Flags and colour masks stay zero, so the loader has to manage
// without them.
Bytes ddsHeader(int w, int h, const char* fourCC, int bits, int mipCount)
{
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put32(b, 4, 124);
    // DDS stores the height before the width, unlike the other headers built here.
    put32(b, 12, h);
    put32(b, 16, w);
    put32(b, 28, mipCount);
    if (fourCC) std::memcpy(&b[84], fourCC, 4);
    put32(b, 88, bits);
    return b;
}

// Builds the 18 fixed bytes of a TGA file. idLength only records a length, so the caller must
// append that many bytes itself. The colour map fields at offsets 1, 5 and 7 stay zero until a
// test patches them. The types used are 1 for colour-mapped, 2 for true colour, 3 for grey and 10
// for run-length coded true colour.
Bytes tgaHeader(int w, int h, int depth, int type, int idLength = 0, int descriptor = 0)
{
    Bytes b(18, 0);
    b[0] = (unsigned char)idLength;
    b[2] = (unsigned char)type;
    put16(b, 12, w);
    put16(b, 14, h);
    b[16] = (unsigned char)depth;
    b[17] = (unsigned char)descriptor;
    return b;
}

// A BMP file: headers, then data; info headers above 40 bytes and gaps before the data as asked.
Bytes bmpFile(int w, int h, int bits, const Bytes& data, int infoSize = 40, int gap = 0, uint32_t compression = 0)
{
    Bytes b(14 + infoSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The offset of the pixels from the start of the file: for 8 bits with the default header it
    // is 14 + 40 + 1024 = 1078. A test with a shorter palette has to patch this field afterwards.
    put32(b, 10, 14 + infoSize + gap + (bits == 8 ? 1024 : 0)); // data carries the palette of 8-bit files
    put32(b, 14, infoSize);
    put32(b, 18, (uint32_t)w);
    // A negative height survives the cast as its two's complement bits, which is how BMP marks
    // rows stored top first.
    put32(b, 22, (uint32_t)h);
    put16(b, 26, 1);
    put16(b, 28, bits);
    put32(b, 30, compression);
    // The four colour masks fill offsets 54 to 69, so they fit only if 14 + infoSize is at least
    // 70. Blue is in the lowest byte, which gives the byte order blue, green, red, alpha.
    if (infoSize >= 56) {
        put32(b, 54, 0x00FF0000);
        put32(b, 58, 0x0000FF00);
        put32(b, 62, 0x000000FF);
        put32(b, 66, 0xFF000000);
    }
    // The filler is not zero, so a reader that ignored the offset field would return visibly wrong
    // pixels.
    b.resize(b.size() + gap, 0xEE);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Builds the 128-byte header of a run-length coded PCX file with 8 bits per plane. The corner
// coordinates are inclusive, so a width of 4 is stored as 3. Bytes per line equal the width here;
// a test that wants padded lines patches offset 66.
Bytes pcxHeader(int w, int h, int planes)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    put16(b, 8, w - 1);
    put16(b, 10, h - 1);
    b[65] = (unsigned char)planes;
    put16(b, 66, w);
    return b;
}

// Writes a PNG with libpng: the given colour type and depth, optional palette and transparency.
void writePng(const std::string& path, int w, int h, int colourType, int depth, const Bytes& rows,
              const Bytes& palette = {}, const Bytes& transparency = {})
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal assertion returns from this helper only; the calling test goes on and then fails at
    // its load.
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Three bytes make one palette entry, so six bytes give two. Palette and transparency must be
    // set before png_write_info, which writes them ahead of the picture data.
    if (!palette.empty()) png_set_PLTE(png, info, (png_const_colorp)palette.data(), (int)palette.size() / 3);
    if (!transparency.empty()) png_set_tRNS(png, info, transparency.data(), (int)transparency.size(), nullptr);
    png_write_info(png, info);
    // The row length comes from the data, not from the width, so packed pixels work too: four
    // 2-bit pixels are a single byte.
    const size_t rowBytes = rows.size() / h;
    for (int i = 0; i < h; i++) png_write_row(png, &rows[i * rowBytes]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Googletest builds a new fixture for each test, so each test has a folder of its own and the same
// file names can be used again without clashes.
class Readers : public ::testing::Test {
protected:
    TempDir dir;
    // Unlike dir.file, which only forms a path, this also writes the bytes. The returned string
    // lives to the end of the full expression, so its c_str() may be passed straight to load.
    std::string file(const char* name, const Bytes& bytes)
    {
        const std::string path = dir.file(name);
        writeBytes(path, bytes);
        return path;
    }
};

} // namespace

// The reader is chosen by the extension alone, without regard to case. Wrong names, folders and
// null paths must give false and leave the picture empty.
TEST_F(Readers, ExtensionChoice)
{
    Image image;
    fill(image, 4, 4, FORMAT_RGBA8, pattern(4, 4, 4));
    ASSERT_TRUE(image.saveDDS(dir.file("UPPER.DDS").c_str(), true));
    Image loaded;
    EXPECT_TRUE(loaded.load(dir.file("UPPER.DDS").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(loaded, 0), level(image, 0));

    // The only dot is in the folder's name, so the file itself has no extension. Its content is a
    // valid DDS, so the refusal can come only from the name.
    std::filesystem::create_directory(dir.file("dir.dds"));
    ASSERT_TRUE(image.saveDDS(dir.file("dir.dds/picture").c_str(), true));
    EXPECT_FALSE(loaded.load(dir.file("dir.dds/picture").c_str(), true, MIPMAPS_NONE));
    // On POSIX a folder can be opened for reading and fails only when it is read, so each reader
    // has to notice the failed read as well. The first name exists already, which
    // create_directories accepts.
    for (const char* directory : {"dir.dds", "dir.tga", "dir.png", "dir.jpg", "dir.bmp", "dir.pcx"}) {
        std::filesystem::create_directories(dir.file(directory));
        EXPECT_FALSE(loaded.load(dir.file(directory).c_str(), true, MIPMAPS_NONE)) << directory;
    }
    EXPECT_TRUE(isEmpty(loaded));
    // saveDDS writes a DDS whatever the name says, so again only the extension stands in the way
    // of loading.
    ASSERT_TRUE(image.saveDDS(dir.file("picture.gif").c_str(), true));
    EXPECT_FALSE(loaded.load(dir.file("picture.gif").c_str(), true, MIPMAPS_NONE));
    EXPECT_FALSE(loaded.load(dir.file("missing.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_FALSE(loaded.load(nullptr, true, MIPMAPS_NONE));
    EXPECT_FALSE(loaded.loadTGA(nullptr, true, false));
    EXPECT_FALSE(image.save(nullptr, true, 75));
    EXPECT_FALSE(image.savePNG(nullptr, true));
    EXPECT_TRUE(isEmpty(loaded));
}

TEST_F(Readers, BmpToPowerOfTwoWithMipMaps)
{
    Image image;
    // One flat colour keeps its value through any averaging, so the last level can be checked
    // exactly after resizing.
    fill(image, 640, 480, FORMAT_RGB8, Bytes(640 * 480 * 3, 90));
    ASSERT_TRUE(image.saveBMP(dir.file("a.bmp").c_str(), true));
    Image loaded;
    ASSERT_TRUE(loaded.load(dir.file("a.bmp").c_str(), true, MIPMAPS_CREATE));
    // 640 goes down to 512 and 480 goes up to 512, in each case the nearest power of two.
    EXPECT_EQ(loaded.width, 512);
    EXPECT_EQ(loaded.height, 512);
    EXPECT_EQ(loaded.format, FORMAT_RGB8);
    // The sides 512, 256 and so on down to 1 make 10 levels, so level 9 is one pixel of three
    // bytes.
    EXPECT_EQ(loaded.levels, 10);
    EXPECT_EQ(level(loaded, 9), (Bytes{90, 90, 90}));

    Image reserved;
    ASSERT_TRUE(reserved.load(dir.file("a.bmp").c_str(), true, MIPMAPS_RESERVE));
    EXPECT_EQ(reserved.width, 512);
    // Reserving still resizes the picture but counts only level 0, since a BMP brings no smaller
    // levels.
    EXPECT_EQ(reserved.levels, 1);
}

TEST_F(Readers, BmpRowsAndVariants)
{
    // 3 pixels wide: 9 bytes of pixels and 3 of padding per stored row, bottom row first.
    Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    // The second stored row is the top one, and each pixel is turned from blue first to red first:
    // 11, 12, 13 becomes 13, 12, 11.
    const Bytes top = {13, 12, 11, 16, 15, 14, 19, 18, 17}, bottom = {3, 2, 1, 6, 5, 4, 9, 8, 7};
    Image image;
    ASSERT_TRUE(image.load(file("a.bmp", bmpFile(3, 2, 24, rows)).c_str(), true, MIPMAPS_NONE));
    Bytes expected = top;
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(level(image, 0), expected);

    // A larger information header and a gap before the data, as other tools write them.
    ASSERT_TRUE(image.load(file("b.bmp", bmpFile(3, 2, 24, rows, 124, 6)).c_str(), true, MIPMAPS_NONE));
    // The pixels start at 14 + 124 + 6 = 144, so the reader has to follow the offset field rather
    // than assume 54.
    EXPECT_EQ(level(image, 0), expected);

    // Negative height: the rows are stored top first.
    ASSERT_TRUE(image.load(file("c.bmp", bmpFile(3, -2, 24, rows)).c_str(), true, MIPMAPS_NONE));
    // The first stored row is now the first loaded one. Nine bytes are the three visible pixels,
    // without the padding.
    EXPECT_EQ(Bytes(image.pixels, image.pixels + 9), bottom);

    // 32-bit with plain bit fields in a version 5 header.
    const Bytes bgra = {1, 2, 3, 4};
    ASSERT_TRUE(image.load(file("d.bmp", bmpFile(1, 1, 32, bgra, 124, 0, 3)).c_str(), true, MIPMAPS_NONE));
    // The masks name blue as the lowest byte, so red and blue change places while alpha stays
    // fourth.
    EXPECT_EQ(level(image, 0), (Bytes{3, 2, 1, 4}));
    // The short header has no room for masks and uses compression 0, yet the fourth byte must
    // still come back as alpha.
    ASSERT_TRUE(image.load(file("e.bmp", bmpFile(1, 1, 32, bgra)).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), bgra);

    // 8 bits with a short palette: colours used 2, data right after it.
    Bytes palette = {10, 20, 30, 0, 40, 50, 60, 0};
    Bytes indices = {1, 0, 7, 0};
    Bytes data = palette;
    data.insert(data.end(), indices.begin(), indices.end());
    Bytes eight = bmpFile(3, 1, 8, data, 40, 0);
    // bmpFile assumed a full palette, so both fields are patched: two colours used, and data at 14
    // + 40 + 8 = 62.
    put32(eight, 46, 2);
    put32(eight, 10, 14 + 40 + 8);
    ASSERT_TRUE(image.load(file("f.bmp", eight).c_str(), true, MIPMAPS_NONE));
    // Index 1 gives 60, 50, 40 and index 0 gives 30, 20, 10. Index 7 lies beyond the two entries
    // and must read as black. The fourth index is row padding.
    EXPECT_EQ(level(image, 0), (Bytes{60, 50, 40, 30, 20, 10, 0, 0, 0}));

    // Run-length coded 8 bits, bottom row first: a run reaching into the row padding, end of line,
    // a move, a padded literal run, end of picture.
    Bytes rle(1024, 0);
    rle[4] = 1; // palette entry 1: red 0, green 0, blue 1
    rle[8] = 2;
    // Traced by pairs: 4, 1 fills the bottom row and one padding byte; 0, 0 ends it. Then 0, 2, 1,
    // 0 moves one pixel right, and 0, 3 copies 2, 1, 2, the last into the padding, with a zero to
    // keep the code even. 0, 0 ends the row and 0, 1 the picture.
    rle.insert(rle.end(), {4, 1, 0, 0, 0, 2, 1, 0, 0, 3, 2, 1, 2, 0, 0, 0, 0, 1});
    ASSERT_TRUE(image.load(file("rle.bmp", bmpFile(3, 3, 8, rle, 40, 0, 1)).c_str(), false, MIPMAPS_NONE));
    // Read top first and blue first: a top row never written, which stays at index 0, then the
    // pixels 0, 2, 1 with the first one skipped by the move, then three pixels of index 1.
    EXPECT_EQ(level(image, 0), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
    const Bytes brokenRuns[] = {
        {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 2, 1}, // a run past the last row
        {0, 5, 1, 2},                               // literal run cut short
        {0, 2, 1},                                  // move cut short
        {3, 1, 0, 0},                               // rows missing
    };
    // Each case gets a full 1024-byte palette, so the loader reaches the run codes and must fail
    // there.
    for (const Bytes& runs : brokenRuns) {
        Bytes data(1024, 0);
        data.insert(data.end(), runs.begin(), runs.end());
        EXPECT_FALSE(image.load(file("bad.bmp", bmpFile(3, 3, 8, data, 40, 0, 1)).c_str(), true, MIPMAPS_NONE));
    }
    // The run codes are the good ones from above; BMP allows run-length coding only with rows
    // stored bottom first, so the negative height alone causes the refusal.
    EXPECT_FALSE(image.load(file("top.bmp", bmpFile(3, -3, 8, rle, 40, 0, 1)).c_str(), true, MIPMAPS_NONE));

    // 16-bit and unknown bit fields fail cleanly.
    EXPECT_FALSE(image.load(file("h.bmp", bmpFile(2, 1, 16, Bytes(4))).c_str(), true, MIPMAPS_NONE));
    Bytes fields = bmpFile(1, 1, 32, bgra, 124, 0, 3);
    // Puts the red mask on the same byte as the alpha mask, an arrangement that does not match the
    // blue, green, red, alpha order the loader accepts.
    put32(fields, 54, 0xFF000000);
    EXPECT_FALSE(image.load(file("i.bmp", fields).c_str(), true, MIPMAPS_NONE));
    EXPECT_TRUE(isEmpty(image));
}

TEST_F(Readers, DdsLevelsAndOrder)
{
    Bytes dxt5 = ddsHeader(256, 256, "DXT5", 0, 9);
    // DXT5 uses 16 bytes for each block of 4x4 pixels. Level 0 has 64 x 64 = 4096 blocks and each
    // level down to 4x4 has a quarter of the one before. The 2x2 and 1x1 levels still take a whole
    // block, hence the three ones at the end: 5463 blocks or 87408 bytes.
    const size_t chain = 16 * (4096 + 1024 + 256 + 64 + 16 + 4 + 1 + 1 + 1);
    for (size_t i = 0; i < chain; i++) dxt5.push_back((unsigned char)(i * 7));
    const std::string path = file("a.dds", dxt5);
    Image image;
    ASSERT_TRUE(image.load(path.c_str(), true, MIPMAPS_CREATE));
    EXPECT_EQ(image.format, FORMAT_DXT5);
    EXPECT_EQ(image.levels, 9);
    // The stored levels must come through byte for byte, neither rebuilt nor reordered, although
    // red first was asked for.
    EXPECT_EQ(Bytes(image.pixels, image.pixels + chain), Bytes(dxt5.begin() + 128, dxt5.end()));
    ASSERT_TRUE(image.load(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.levels, 1);
    // The file holds nine levels, but only the one that was asked for may be reachable.
    EXPECT_EQ(image.getLevelData(1), nullptr);

    // A count of 1 or a partial chain gives level 0 only.
    for (int count : {1, 3}) {
        Bytes partial = ddsHeader(8, 8, "DXT1", 0, count);
        // Level 0 is four DXT1 blocks of 8 bytes, and 8 more bytes hold the 4x4 level. A full
        // chain for 8x8 would need four levels, so 3 counts as partial.
        partial.resize(128 + 32 + 8);
        ASSERT_TRUE(image.load(file("p.dds", partial).c_str(), true, MIPMAPS_CREATE)) << count;
        EXPECT_EQ(image.levels, 1);
    }

    Bytes rgba = ddsHeader(1, 2, nullptr, 32, 0);
    rgba.insert(rgba.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(image.load(file("b.dds", rgba).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(level(image, 0), (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
    ASSERT_TRUE(image.load(file("b.dds", rgba).c_str(), true, MIPMAPS_CREATE));
    EXPECT_EQ(image.levels, 2);
    // The header names no levels, so level 1 is made by averaging the two pixels: (3 + 7) / 2 = 5,
    // then 4, 3 and 6.
    EXPECT_EQ(level(image, 1), (Bytes{5, 4, 3, 6}));

    Bytes packed = ddsHeader(1, 1, nullptr, 16, 0);
    packed.insert(packed.end(), {0x12, 0x34});
    ASSERT_TRUE(image.load(file("c.dds", packed).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB565);
    // Packed 16-bit pixels keep their two bytes as stored, because swapping red and blue by bytes
    // would damage the bit fields.
    EXPECT_EQ(level(image, 0), (Bytes{0x12, 0x34}));

    // Neither a fourCC nor one of the accepted pixel sizes, so there is no format to map it to.
    Bytes odd = ddsHeader(1, 1, nullptr, 8, 0);
    odd.push_back(1);
    EXPECT_FALSE(image.load(file("d.dds", odd).c_str(), true, MIPMAPS_NONE));
    Bytes magic = rgba;
    magic[3] = 'X';
    EXPECT_FALSE(image.load(file("e.dds", magic).c_str(), true, MIPMAPS_NONE));
    EXPECT_TRUE(isEmpty(image));
}

TEST_F(Readers, DdsVolume)
{
    Bytes volume = ddsHeader(2, 2, nullptr, 24, 2);
    put32(volume, 24, 2);
    volume[0] = 'X'; // the magic is not consulted
    // Level 0 takes 2 x 2 x 2 x 3 = 24 bytes and level 1 takes 3. The values count up from 0, so
    // level 1 must begin with 24.
    for (int i = 0; i < 27; i++) volume.push_back((unsigned char)i);
    Image3D image;
    ASSERT_TRUE(image.loadDDS(file("v.dds", volume).c_str()));
    EXPECT_EQ(image.depth, 2);
    EXPECT_EQ(image.bytesPerPixel, 3);
    EXPECT_EQ(image.levels, 2);
    EXPECT_EQ(image.getLevelData(1)[0], 24);

    // A count of 0 means level 0 only, even though the bytes of level 1 are still in the file.
    put32(volume, 28, 0);
    ASSERT_TRUE(image.loadDDS(file("w.dds", volume).c_str()));
    EXPECT_EQ(image.levels, 1);
    ASSERT_TRUE(image.createMipMaps());
    EXPECT_EQ(image.levels, 2);

    // One byte short of the 24 that level 0 needs. The failed load must also drop the volume
    // loaded before.
    volume.resize(128 + 23);
    EXPECT_FALSE(image.loadDDS(file("x.dds", volume).c_str()));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.levels, 0);
}

TEST_F(Readers, TgaDepthsAndLayout)
{
    // 16 bits: bit 15 and the five lowest bits, then only bits 10 to 14 (bottom row first).
    Bytes sixteen = tgaHeader(1, 2, 16, 2);
    // The values are little-endian: 0x7C00 is red 31 with bit 15 clear, 0x801F is blue 31 with bit
    // 15 set. Five bits are widened by shifting, so 31 becomes 248, and bit 15 becomes an alpha of
    // 0 or 255.
    sixteen.insert(sixteen.end(), {0x00, 0x7C, 0x1F, 0x80});
    Image image;
    ASSERT_TRUE(image.load(file("a.tga", sixteen).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(level(image, 0), (Bytes{0, 0, 248, 255, 248, 0, 0, 0}));

    // An 8-byte ID field and no colour map: the pixels start at offset 26.
    Bytes id = tgaHeader(1, 1, 24, 2, 8);
    id.insert(id.end(), {9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3});
    ASSERT_TRUE(image.load(file("b.tga", id).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{3, 2, 1}));
    ASSERT_TRUE(image.load(file("b.tga", id).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{1, 2, 3}));

    // Descriptor bit 5: the first stored row is the top one.
    Bytes top = tgaHeader(1, 2, 32, 2, 0, 0x28);
    top.insert(top.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(image.load(file("c.tga", top).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));

    // Run-length packets across a row end: a run of 3 and a raw packet of 1.
    Bytes rle = tgaHeader(2, 2, 24, 10);
    // Bit 7 marks a run and the low seven bits hold the count less one: 0x82 repeats a pixel three
    // times, 0x00 copies one. The run fills the bottom row and starts the top one, so the loaded
    // top row has both colours.
    rle.insert(rle.end(), {0x82, 1, 2, 3, 0x00, 4, 5, 6});
    ASSERT_TRUE(image.load(file("d.tga", rle).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{1, 2, 3, 4, 5, 6, 1, 2, 3, 1, 2, 3}));

    // Colour-mapped: 2 entries of blue, green, red.
    Bytes mapped = tgaHeader(2, 1, 8, 1);
    mapped[1] = 1;
    // Offset 5 holds the number of entries and offset 7 the bits of each. The map follows the
    // header, then the indices 1 and 0.
    put16(mapped, 5, 2);
    mapped[7] = 24;
    mapped.insert(mapped.end(), {10, 20, 30, 40, 50, 60, 1, 0});
    ASSERT_TRUE(image.load(file("e.tga", mapped).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{60, 50, 40, 30, 20, 10}));

    // Grey without a colour map.
    Bytes grey = tgaHeader(2, 1, 8, 3);
    grey.insert(grey.end(), {7, 200});
    ASSERT_TRUE(image.load(file("f.tga", grey).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{7, 7, 7, 200, 200, 200}));

    // A depth of 15 is refused for pixels, although colour map entries of 15 bits are accepted.
    EXPECT_FALSE(image.load(file("g.tga", tgaHeader(1, 1, 15, 2)).c_str(), true, MIPMAPS_NONE));
}

TEST_F(Readers, TgaOriginCorners)
{
    // Stored rows (a, b) then (c, d), read blue first as stored; the loaded rows are top first.
    const Bytes a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9}, d = {10, 11, 12};
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Descriptor bit 4 means the rows run right to left and bit 5 means the top row comes first.
    // The two are independent, so four cases cover them.
    struct Case {
        int descriptor;
        Bytes loaded;
    } cases[] = {
        {0x00, join({c, d, a, b})}, // bottom left
        {0x10, join({d, c, b, a})}, // bottom right
        {0x20, join({a, b, c, d})}, // top left
        {0x30, join({b, a, d, c})}, // top right
    };
    for (const Case& k : cases) {
        const Bytes tga = join({tgaHeader(2, 2, 24, 2, 0, k.descriptor), a, b, c, d});
        Image image;
        ASSERT_TRUE(image.load(file("corner.tga", tga).c_str(), false, MIPMAPS_NONE)) << k.descriptor;
        EXPECT_EQ(level(image, 0), k.loaded) << std::hex << k.descriptor;
    }

    // Run-length coded, right to left: a run of two a, then b; the row reads b, a, a.
    const Bytes rle = join({tgaHeader(3, 1, 24, 10, 0, 0x10), {0x81}, a, {0x00}, b});
    Image image;
    ASSERT_TRUE(image.load(file("rle.tga", rle).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), join({b, a, a}));
}

TEST_F(Readers, TgaColourMapEntrySizes)
{
    // 256 entries, entry 1 red and entry 2 blue; the pixels follow the whole map.
    for (int bits : {15, 16, 24, 32}) {
        // Rounds up to whole bytes: 15 and 16 bits take 2, 24 takes 3 and 32 takes 4.
        const int entryBytes = (bits + 7) / 8;
        Bytes tga = tgaHeader(2, 1, 8, 1);
        tga[1] = 1;
        // 256 has a zero low byte, so a reader that used only one byte of the count would find an
        // empty map.
        put16(tga, 5, 256);
        tga[7] = (unsigned char)bits;
        Bytes map(256 * entryBytes, 0);
        if (entryBytes == 2) {
            // Two-byte entries put entry 1 at offset 2 and entry 2 at offset 4, with red in bits
            // 10 to 14 and blue in bits 0 to 4.
            put16(map, 2, 31 << 10);
            put16(map, 4, 31);
        } else {
            // Larger entries are blue first, so red is at offset 2 of entry 1. The value 248 is
            // what 31 in five bits becomes, so one expected result serves all sizes.
            map[entryBytes + 2] = 248;
            map[2 * entryBytes] = 248;
        }
        tga.insert(tga.end(), map.begin(), map.end());
        tga.insert(tga.end(), {1, 2});
        Image image;
        ASSERT_TRUE(image.load(file("mapped.tga", tga).c_str(), true, MIPMAPS_NONE)) << bits;
        EXPECT_EQ(level(image, 0), (Bytes{248, 0, 0, 0, 0, 248})) << bits;
    }

    // A true-colour picture carrying a map of three 15-bit entries: 6 bytes to pass over.
    Bytes tga = tgaHeader(1, 1, 24, 2);
    tga[1] = 1;
    put16(tga, 5, 3);
    tga[7] = 15;
    tga.insert(tga.end(), {9, 9, 9, 9, 9, 9, 1, 2, 3});
    Image image;
    ASSERT_TRUE(image.load(file("true.tga", tga).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{3, 2, 1}));
}

TEST_F(Readers, PcxPlanesAndPalette)
{
    Bytes planes = pcxHeader(4, 2, 3);
    // Values below 192 stand for themselves, so no run codes are needed. A row is stored as a line
    // of red, one of green and one of blue: the first pixel takes 1, 5 and 9.
    for (int i = 1; i <= 24; i++) planes.push_back((unsigned char)i);
    Image image;
    ASSERT_TRUE(image.load(file("a.pcx", planes).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(Bytes(image.pixels, image.pixels + 3), (Bytes{1, 5, 9}));
    EXPECT_EQ(Bytes(image.pixels + 12, image.pixels + 15), (Bytes{13, 17, 21}));
    ASSERT_TRUE(image.load(file("a.pcx", planes).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(Bytes(image.pixels, image.pixels + 3), (Bytes{9, 5, 1}));

    // Even plane lines (bytes per line 4 for 3 pixels), a run across lines and a run of 0.
    Bytes padded = pcxHeader(3, 1, 3);
    put16(padded, 66, 4);
    // 192 is a run of length 0, so 77 yields nothing. 0xC5 repeats 4 five times: once as the
    // padding of the red line and four times as the whole green line. Blue is then 5, 6, 0 and a
    // padding 0.
    padded.insert(padded.end(), {192, 77, 1, 2, 3, 0xC5, 4, 5, 6, 0, 0});
    ASSERT_TRUE(image.load(file("b.pcx", padded).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{1, 4, 5, 2, 4, 6, 3, 4, 0}));

    Bytes eight = pcxHeader(2, 1, 1);
    // A run of two pixels of index 1, then the 12 that announces the 768 palette bytes at the end
    // of the file.
    eight.insert(eight.end(), {0xC2, 1, 12});
    Bytes palette(768, 0);
    palette[3] = 10;
    palette[4] = 20;
    palette[5] = 30;
    eight.insert(eight.end(), palette.begin(), palette.end());
    ASSERT_TRUE(image.load(file("c.pcx", eight).c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{10, 20, 30, 10, 20, 30}));
    ASSERT_TRUE(image.load(file("c.pcx", eight).c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{30, 20, 10, 30, 20, 10}));

    Bytes four = pcxHeader(2, 1, 4);
    // All 2 x 4 bytes of data are present, so the number of planes is the only reason to refuse
    // the file.
    four.resize(four.size() + 8);
    EXPECT_FALSE(image.load(file("d.pcx", four).c_str(), true, MIPMAPS_NONE));
    EXPECT_TRUE(isEmpty(image));
}

TEST_F(Readers, PngTransformations)
{
    Image image;
    // Palette with a transparency chunk: RGBA.
    writePng(dir.file("a.png"), 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {10, 20, 30, 40, 50, 60}, {128});
    ASSERT_TRUE(image.load(dir.file("a.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    // The transparency chunk covers entry 0 only; an entry without a value is opaque, hence 255.
    EXPECT_EQ(level(image, 0), (Bytes{10, 20, 30, 128, 40, 50, 60, 255}));
    ASSERT_TRUE(image.load(dir.file("a.png").c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(level(image, 0), (Bytes{30, 20, 10, 128, 60, 50, 40, 255}));

    // 16-bit RGB: reduced to 8 bits.
    writePng(dir.file("b.png"), 1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    ASSERT_TRUE(image.load(dir.file("b.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    // Each sample has its high byte first, and the result equals that byte: 0x1234 becomes 0x12.
    EXPECT_EQ(level(image, 0), (Bytes{0x12, 0x56, 0x9A}));

    // Grey with alpha: expanded to RGBA.
    writePng(dir.file("c.png"), 2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 100, 9, 200});
    ASSERT_TRUE(image.load(dir.file("c.png").c_str(), true, MIPMAPS_CREATE));
    EXPECT_EQ(image.format, FORMAT_RGBA8);
    EXPECT_EQ(image.levels, 2);
    EXPECT_EQ(level(image, 0), (Bytes{7, 7, 7, 100, 9, 9, 9, 200}));

    // Two-bit grey: expanded to 8 bits.
    writePng(dir.file("d.png"), 4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B});
    ASSERT_TRUE(image.load(dir.file("d.png").c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_I8);
    // 0x1B is 00 01 10 11 in binary, so the samples are 0 to 3, and each is multiplied by 85 to
    // span 0 to 255.
    EXPECT_EQ(level(image, 0), (Bytes{0, 85, 170, 255}));
}

TEST_F(Readers, PngPassesOverChunksItDoesNotUse)
{
    // Text of all three kinds before and after the picture, calibration, scale, a suggested
    // palette, Exif data, a time stamp and a private chunk around a 3x2 RGB picture.
    const Bytes pixels = pattern(3, 2, 3);
    const std::string path = dir.file("chunks.png");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 3, 2, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    char key[] = "Title", text[] = "Zorva board", lang[] = "en";
    png_text texts[3] = {};
    // The kind of compression decides which chunk a text becomes: tEXt, zTXt or iTXt. The language
    // is stored only in the last.
    const int compression[3] = {PNG_TEXT_COMPRESSION_NONE, PNG_TEXT_COMPRESSION_zTXt, PNG_ITXT_COMPRESSION_NONE};
    for (int i = 0; i < 3; i++) {
        texts[i].compression = compression[i];
        texts[i].key = key;
        texts[i].text = text;
        texts[i].lang = lang;
    }
    png_set_text(png, info, texts, 3);
    char purpose[] = "depth", units[] = "m", p0[] = "0", p1[] = "1";
    png_charp params[] = {p0, p1};
    png_set_pCAL(png, info, purpose, 0, 255, 0, 2, units, params);
    png_set_sCAL(png, info, PNG_SCALE_METER, 0.5, 0.5);
    png_sPLT_entry entries[2] = {{10, 20, 30, 255, 1}, {40, 50, 60, 255, 2}};
    char paletteName[] = "suggested";
    png_sPLT_t suggested = {paletteName, 8, entries, 2};
    png_set_sPLT(png, info, &suggested, 1);
    png_byte exif[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0};
    png_set_eXIf_1(png, info, sizeof exif, exif);
    png_time stamp = {2024, 5, 6, 7, 8, 9};
    png_set_tIME(png, info, &stamp);
    // The lower-case first letter marks the chunk as ancillary, so a decoder that does not know it
    // may go on. The location places it between the header and the picture data.
    png_unknown_chunk own = {{'z', 'o', 'R', 'v'}, (png_byte*)text, sizeof text, PNG_HAVE_IHDR};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
    png_set_unknown_chunks(png, info, &own, 1);
    png_write_info(png, info);
    for (int i = 0; i < 2; i++) png_write_row(png, &pixels[i * 9]);
    // Chunks that follow the picture data need an info structure of their own, which png_write_end
    // writes out.
    png_infop end = png_create_info_struct(png);
    png_set_text(png, end, texts, 3);
    png_write_end(png, end);
    png_destroy_info_struct(png, &end);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);

    // Proves that every chunk really reached the file; otherwise the load below would succeed
    // without having had anything to pass over.
    const Bytes bytes = readBytes(path);
    for (const char* type : {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT", "eXIf", "tIME", "zoRv"})
        ASSERT_NE(std::search(bytes.begin(), bytes.end(), type, type + 4), bytes.end()) << type << " not written";
    Image image;
    ASSERT_TRUE(image.load(path.c_str(), true, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    EXPECT_EQ(level(image, 0), pixels);
}

TEST_F(Readers, JpegOrder)
{
    Image colour, grey, image;
    fill(colour, 8, 8, FORMAT_RGB8, pattern(8, 8, 3));
    fill(grey, 8, 8, FORMAT_I8, pattern(8, 8, 1));
    ASSERT_TRUE(colour.saveJPEG(dir.file("c.jpg").c_str(), true, 90));
    ASSERT_TRUE(grey.saveJPEG(dir.file("g.jpg").c_str(), true, 90));
    Image swapped;
    ASSERT_TRUE(image.load(dir.file("c.jpg").c_str(), true, MIPMAPS_NONE));
    ASSERT_TRUE(swapped.load(dir.file("c.jpg").c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_RGB8);
    // Both loads decode the same file, so despite the lossy coding they may differ in channel
    // order only, and swapping one must match the other exactly.
    Bytes back = level(swapped, 0);
    swapRedBlue(back.data(), 64, 3);
    EXPECT_EQ(back, level(image, 0));
    ASSERT_TRUE(image.load(dir.file("g.jpg").c_str(), true, MIPMAPS_NONE));
    ASSERT_TRUE(swapped.load(dir.file("g.jpg").c_str(), false, MIPMAPS_NONE));
    EXPECT_EQ(image.format, FORMAT_I8);
    EXPECT_EQ(level(image, 0), level(swapped, 0));
}

TEST_F(Readers, JpegCmykBecomesRgb)
{
    // Flat 16x16 blocks of ink (c, m, y, k): none, magenta and yellow, cyan and yellow, black at 75%, cyan at 50%.
    const unsigned char inks[][4] = {{0, 0, 0, 0}, {0, 255, 255, 0}, {255, 0, 255, 0}, {0, 0, 0, 191}, {128, 0, 0, 0}};
    const int blocks = 5, w = 16 * blocks, h = 16;
    // What the inks leave of each primary of white paper.
    Bytes expected;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int i = 0; i < 3; i++) {
                const unsigned char* ink = inks[x / 16];
                // Black scales what the other ink leaves: k = 191 gives 255 x 64 / 255 = 64 for
                // all three primaries, and c = 128 gives a red of 127.
                expected.push_back((unsigned char)std::lround((255 - ink[i]) * (255 - ink[3]) / 255.0));
            }
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        bool adobe; // Adobe's files store the inks inverted
    } cases[] = {{"adobe-cmyk.jpg", JCS_CMYK, true}, {"adobe-ycck.jpg", JCS_YCCK, true}, {"plain-cmyk.jpg", JCS_CMYK, false}};
    for (const Case& c : cases) {
        // For the Adobe cases the samples are inverted before encoding, so blank paper is stored
        // as 255. All three cases must then decode to the same colours.
        Bytes rows;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                for (int i = 0; i < 4; i++) rows.push_back(c.adobe ? 255 - inks[x / 16][i] : inks[x / 16][i]);
        ASSERT_TRUE(writeCmykJpeg(dir.file(c.name).c_str(), w, h, rows.data(), c.space, c.adobe)) << c.name;
        Image image, swapped;
        ASSERT_TRUE(image.load(dir.file(c.name).c_str(), true, MIPMAPS_NONE)) << c.name;
        ASSERT_EQ(image.format, FORMAT_RGB8) << c.name;
        ASSERT_EQ(image.width, w);
        const Bytes rgb = level(image, 0);
        // The largest difference of any sample; up to 3 is allowed for the rounding of JPEG coding
        // and colour conversion.
        int worst = 0;
        for (size_t i = 0; i < rgb.size(); i++) worst = std::max(worst, std::abs(rgb[i] - expected[i]));
        EXPECT_LE(worst, 3) << c.name;
        ASSERT_TRUE(swapped.load(dir.file(c.name).c_str(), false, MIPMAPS_NONE)) << c.name;
        Bytes back = level(swapped, 0);
        swapRedBlue(back.data(), w * h, 3);
        EXPECT_EQ(back, rgb) << c.name;
    }
}
