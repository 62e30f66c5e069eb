// Pictures exchanged with ImageMagick: its files load with the right pixels, ours open in it.
#include "assets/ImageFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Success means exit status 0; the command's output is discarded. The string reaches the shell as
// it is, so callers put single quotes around paths themselves.
bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The pixels ImageMagick decodes from path, as 8-bit "gray", "rgb" or "rgba" bytes.
Bytes magickPixels(const TempDir& dir, const std::string& path, const char* map)
{
    // ImageMagick 6 keeps a TGA's stored row order as a mere orientation tag until told to apply it.
    const std::string raw = dir.file("decoded.raw");
    // The map name doubles as the output format, so the file holds bare samples without a header.
    // A failed conversion returns no bytes, which the comparisons then see as a length mismatch.
    if (!run("convert '" + path + "' -auto-orient -depth 8 " + map + ":'" + raw + "'")) return {};
    return readBytes(raw);
}

// Largest difference of two byte runs of equal length, 256 when the lengths differ.
int maxDifference(const Bytes& a, const Bytes& b)
{
    // 256 exceeds any difference of two bytes, so a length mismatch fails even a case whose
    // tolerance is 255.
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i++) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// The map needs as many channels as the format, or the byte runs compared would differ in length.
// Formats other than FORMAT_I8 and FORMAT_RGB8 fall through to "rgba".
const char* mapOf(PixelFormat format) { return format == FORMAT_I8 ? "gray" : format == FORMAT_RGB8 ? "rgb" : "rgba"; }

// GoogleTest builds a new fixture object for each test, so each one gets its own directory and
// source pictures.
class Interop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the tests can take convert for
        // granted.
        if (!run("convert -version")) GTEST_SKIP() << "SKIPPED: ImageMagick convert is not installed";
        // An RGBA source picture of ours, and the same without alpha.
        fill(rgba, 7, 5, FORMAT_RGBA8, pattern(7, 5, 4));
        fill(rgb, 7, 5, FORMAT_RGB8, pattern(7, 5, 3));
        ASSERT_TRUE(rgba.savePNG(dir.file("rgba.png").c_str(), true));
        ASSERT_TRUE(rgb.savePNG(dir.file("rgb.png").c_str(), true));
    }
    TempDir dir;
    Image rgba, rgb;
};

} // namespace

// For each row ImageMagick converts one of the fixture's PNGs, then our reading of the result is
// compared with ImageMagick's own. Both decode the same file, so losses from encoding it cancel
// out and the tolerance covers only differences between the two decoders.
TEST_F(Interop, ForeignFilesLoad)
{
    struct Case {
        const char* source;
        const char* options;
        const char* name;
        // The format expected after decompression, which is why the DXT rows name a plain one.
        PixelFormat format;
        // Largest difference allowed per byte: 0 for exact formats, more for DXT and JPEG, and 255
        // where only the size and format count.
        int tolerance;
    } cases[] = {
        {"rgba.png", "", "v5.bmp", FORMAT_RGBA8, 0},
        {"rgb.png", "", "v5-24.bmp", FORMAT_RGB8, 0},
        {"rgb.png", "-define bmp:format=bmp3", "v3.bmp", FORMAT_RGB8, 0},
        {"rgb.png", "-define bmp:format=bmp3 -type palette -compress none", "v3-8.bmp", FORMAT_RGB8, 0},
        {"rgb.png", "-define bmp:format=bmp3 -type palette", "v3-rle8.bmp", FORMAT_RGB8, 0},
        {"rgba.png", "", "a.tga", FORMAT_RGBA8, 0},
        {"rgba.png", "-compress RLE", "rle.tga", FORMAT_RGBA8, 0},
        {"rgb.png", "-orient TopLeft", "top.tga", FORMAT_RGB8, 0},
        {"rgb.png", "-orient BottomLeft", "bottom.tga", FORMAT_RGB8, 0},
        {"rgb.png", "-type palette", "mapped.tga", FORMAT_RGB8, 0},
        {"rgb.png", "", "a.pcx", FORMAT_RGB8, 0},
        {"rgb.png", "-type palette", "mapped.pcx", FORMAT_RGB8, 0},
        {"rgba.png", "-define dds:compression=none", "plain.dds", FORMAT_RGBA8, 0},
        {"rgb.png", "-define dds:compression=dxt1", "dxt1.dds", FORMAT_RGB8, 12},
        {"rgba.png", "-define dds:compression=dxt5", "dxt5.dds", FORMAT_RGBA8, 12},
        {"rgba.png", "-colorspace gray -define png:color-type=4 -define png:exclude-chunk=bKGD", "ga.png", FORMAT_RGBA8, 0},
        // With a background chunk the alpha is composited away (ImageMagick's grey map ignores alpha).
        {"rgba.png", "-colorspace gray -define png:color-type=4 -background gray", "ga-background.png", FORMAT_I8, 255},
        {"rgb.png", "-colorspace gray", "grey.png", FORMAT_I8, 0},
        {"rgb.png", "-define png:color-type=3", "palette.png", FORMAT_RGB8, 0},
        {"rgb.png", "-interlace PNG", "interlaced.png", FORMAT_RGB8, 0},
        {"rgb.png", "-quality 95", "a.jpg", FORMAT_RGB8, 8},
        {"rgb.png", "-colorspace gray -quality 95", "grey.jpg", FORMAT_I8, 8},
        {"rgb.png", "-interlace JPEG -quality 95", "progressive.jpg", FORMAT_RGB8, 8},
        {"rgb.png", "-colorspace CMYK -quality 95", "cmyk.jpg", FORMAT_RGB8, 8},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(run(std::string("convert '") + dir.file(c.source) + "' " + c.options + " '" + path + "'")) << c.name;
        Image image;
        ASSERT_TRUE(image.load(path.c_str(), true, MIPMAPS_NONE)) << c.name;
        // Relies on the block-compressed formats being numbered from FORMAT_DXT1 upwards.
        if (image.format >= FORMAT_DXT1) {
            ASSERT_TRUE(image.decompress());
        }
        EXPECT_EQ(image.width, 7) << c.name;
        EXPECT_EQ(image.height, 5) << c.name;
        // Fatal, because the expected format also picks the channel map for the comparison below.
        ASSERT_EQ(image.format, c.format) << c.name;
        const Bytes expected = magickPixels(dir, path, mapOf(c.format));
        EXPECT_LE(maxDifference(level(image, 0), expected), c.tolerance) << c.name;
    }

    // Variants without a reading here fail cleanly: alpha as a fourth PCX plane, 1-bit BMP.
    const std::pair<const char*, const char*> refused[] = {{"", "rgba.pcx"}, {"-monochrome -define bmp:format=bmp3", "1bit.bmp"}};
    for (const auto& r : refused) {
        const std::string path = dir.file(r.second);
        ASSERT_TRUE(run("convert '" + dir.file("rgba.png") + "' " + r.first + " '" + path + "'"));
        Image image;
        // A refused file must also leave the image empty, with nothing half-loaded behind.
        EXPECT_FALSE(image.load(path.c_str(), true, MIPMAPS_NONE)) << r.second;
        EXPECT_TRUE(isEmpty(image)) << r.second;
    }
}

TEST_F(Interop, ForeignMipChainsLoad)
{
    Image source;
    fill(source, 16, 8, FORMAT_RGBA8, pattern(16, 8, 4));
    ASSERT_TRUE(source.savePNG(dir.file("s.png").c_str(), true));
    const std::string path = dir.file("chain.dds");
    ASSERT_TRUE(run("convert '" + dir.file("s.png") + "' -define dds:compression=dxt5 '" + path + "'"));
    Image image;
    ASSERT_TRUE(image.load(path.c_str(), true, MIPMAPS_CREATE));
    // 16x8 shrinks through 8x4, 4x2 and 2x1 to 1x1: five levels.
    EXPECT_EQ(image.levels, 5);
    ASSERT_TRUE(image.decompress());
    const Bytes expected = magickPixels(dir, path, "rgba");
    // Only level 0 is compared, with the same tolerance as the DXT rows of the table above.
    EXPECT_LE(maxDifference(level(image, 0), expected), 12);
}

TEST_F(Interop, OurFilesOpenElsewhere)
{
    Image grey;
    fill(grey, 7, 5, FORMAT_I8, pattern(7, 5, 1));
    struct Case {
        // A reference, so the rows share the fixture's pictures and the local grey one, which must
        // outlive the table.
        const Image& image;
        const char* name;
    } cases[] = {
        {rgb, "ours.png"}, {rgba, "ours-a.png"}, {grey, "ours-g.png"}, {rgb, "ours.tga"},    {rgba, "ours-a.tga"},
        {grey, "ours-g.tga"}, {rgb, "ours.bmp"}, {grey, "ours-g.bmp"}, {rgb, "ours.dds"}, {rgba, "ours-a.dds"},
        {rgb, "ours.pcx"}, {grey, "ours-g.pcx"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        // Nothing but the file name differs between formats, so its extension has to select the
        // writer.
        ASSERT_TRUE(c.image.save(path.c_str(), true, 95)) << c.name;
        EXPECT_TRUE(run("identify '" + path + "'")) << c.name;
        // These formats are lossless, so the bytes must match exactly; an empty result from a
        // failed conversion fails here too.
        EXPECT_EQ(magickPixels(dir, path, mapOf(c.image.format)), level(c.image, 0)) << c.name;
    }
    // JPEG is lossy: ImageMagick must see what our reader sees.
    for (const Image* image : {&rgb, &grey}) {
        // Both pictures use this name: the grey one overwrites the colour one once that has been
        // checked.
        const std::string path = dir.file("ours.jpg");
        ASSERT_TRUE(image->saveJPEG(path.c_str(), true, 95));
        EXPECT_TRUE(run("identify '" + path + "'"));
        Image decoded;
        ASSERT_TRUE(decoded.load(path.c_str(), true, MIPMAPS_NONE));
        EXPECT_EQ(decoded.format, image->format);
        // Compared with our own decoding, not with the source picture, whose samples JPEG has
        // changed. The margin of 2 leaves room for decoders that round differently.
        EXPECT_LE(maxDifference(magickPixels(dir, path, mapOf(image->format)), level(decoded, 0)), 2);
    }
}
