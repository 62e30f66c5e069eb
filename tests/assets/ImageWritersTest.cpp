/*
 * Saves pictures built in memory and checks what reaches the disk. Some tests compare headers and
 * pixel bytes with the layout of each format, others load the file again and compare pixels, and a
 * third group checks how a save treats its target: an older file, a link, a pipe or a device. The
 * POSIX tests change settings of the whole process, such as signal handlers and the file size
 * limit, so small guard objects restore them at the end of their scope. Pipe tests need a second
 * thread, because opening a pipe waits for the other end.
 */
#include "assets/ImageFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/sysmacros.h>
#endif

namespace {

// A 2x1 picture: a red pixel, then a green one.
void redGreen(Image& image) { fill(image, 2, 1, FORMAT_RGB8, {255, 0, 0, 0, 255, 0}); }

// A w x h RGB picture of noise, which no format shrinks much.
void noise(Image& image, int w, int h)
{
    Bytes bytes((size_t)w * h * 3);
    // The fixed start value gives the same noise in every run, and the unsigned arithmetic wraps
    // by definition.
    uint32_t x = 12345;
    for (unsigned char& b : bytes) {
        x = x * 1103515245 + 12345;
        // Takes the top byte, because the low bits of such a generator repeat after short periods
        // and would compress well.
        b = (unsigned char)(x >> 24);
    }
    fill(image, w, h, FORMAT_RGB8, bytes);
}

// One name for each writer, since save picks the writer by the extension.
const char* const everyFormat[] = {"a.dds", "a.jpg", "a.png", "a.tga", "a.bmp", "a.pcx"};

// The names in a folder.
std::vector<std::string> listing(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted to be comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
// While it lives, files cannot grow past limit bytes; a write past it fails instead of
// raising SIGXFSZ.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the scope around the save alone.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        rlimit lower = old;
        lower.rlim_cur = limit;
        ok = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    // Says whether the limit took effect. A constructor cannot use a fatal assertion, so the test
    // has to check this itself.
    bool ok;

private:
    rlimit old;
    void (*oldHandler)(int);
};

// While it lives, writes to a pipe without a reader fail instead of raising SIGPIPE.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() : oldHandler(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoreBrokenPipes() { std::signal(SIGPIPE, oldHandler); }

private:
    void (*oldHandler)(int);
};

bool isFifo(const std::string& path)
{
    // lstat does not follow links, so a link to a pipe does not count, and a missing path gives
    // false.
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}
#endif

} // namespace

TEST(Writers, ChoiceByExtension)
{
    TempDir dir;
    Image image;
    redGreen(image);
    ASSERT_TRUE(image.save(dir.file("shot.PNG").c_str(), true, 75));
    const Bytes png = readBytes(dir.file("shot.PNG"));
    ASSERT_GE(png.size(), 8u);
    // Byte 0 of the PNG signature is not a letter, so the comparison starts at byte 1.
    EXPECT_EQ(Bytes(png.begin() + 1, png.begin() + 4), (Bytes{'P', 'N', 'G'}));
    EXPECT_FALSE(image.save(dir.file("shot.gif").c_str(), true, 75));
    EXPECT_FALSE(image.save(dir.file("noextension").c_str(), true, 75));
    EXPECT_TRUE(image.save(dir.file("shot.jpeg").c_str(), true, 75));
    // 0xFF is the first byte of the marker that opens a JPEG file.
    EXPECT_EQ(readBytes(dir.file("shot.jpeg"))[0], 0xFF);
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.gif")));
    // Missing folders are not created on the way; the save fails.
    EXPECT_FALSE(image.save(dir.file("missing/dir/shot.png").c_str(), true, 75));
}

TEST(Writers, RefusedFormatsCreateNothing)
{
    TempDir dir;
    Image rgba, grey, dxt, empty;
    fill(rgba, 2, 2, FORMAT_RGBA8, Bytes(16));
    fill(grey, 2, 2, FORMAT_I8, Bytes(4));
    fill(dxt, 4, 4, FORMAT_DXT1, Bytes(8));
    // Holds a reference, so the pictures must be declared before the table and outlive it. The
    // cases pair a valid picture with a format that cannot store it, and end with an empty
    // picture.
    struct Case {
        const Image& image;
        const char* name;
    } cases[] = {{rgba, "a.jpg"}, {grey, "b.dds"}, {dxt, "c.png"}, {dxt, "d.tga"}, {dxt, "e.bmp"}, {dxt, "f.pcx"}, {empty, "g.png"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.image.save(dir.file(c.name).c_str(), true, 75)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.name))) << c.name;
    }
}

TEST(Writers, TgaLayout)
{
    TempDir dir;
    Image image;
    redGreen(image);
    ASSERT_TRUE(image.saveTGA(dir.file("a.tga").c_str(), true));
    const Bytes tga = readBytes(dir.file("a.tga"));
    Bytes header(18, 0);
    header[2] = 2;
    header[12] = 2;
    header[14] = 1;
    header[16] = 24;
    // Comparing all 18 bytes also proves that the remaining fields are zero, among them the
    // descriptor, which means a bottom left origin.
    EXPECT_EQ(Bytes(tga.begin(), tga.begin() + 18), header);
    EXPECT_EQ(Bytes(tga.begin() + 18, tga.end()), (Bytes{0, 0, 255, 0, 255, 0}));

    // Grey: a colour map of 256 grey entries, rows bottom first.
    Image grey;
    fill(grey, 1, 2, FORMAT_I8, {10, 20});
    ASSERT_TRUE(grey.saveTGA(dir.file("g.tga").c_str(), true));
    const Bytes g = readBytes(dir.file("g.tga"));
    // An 18-byte header, 256 entries of 3 bytes and 2 pixels.
    ASSERT_EQ(g.size(), 18u + 768 + 2);
    EXPECT_EQ(g[1], 1);
    EXPECT_EQ(g[2], 1);
    EXPECT_EQ(g[5] | g[6] << 8, 256);
    EXPECT_EQ(g[7], 24);
    // Looks at the middle byte of entry 200: entry i has to be (i, i, i), so that an index equals
    // its grey value.
    EXPECT_EQ(g[18 + 3 * 200 + 1], 200);
    EXPECT_EQ(Bytes(g.end() - 2, g.end()), (Bytes{20, 10}));
}

TEST(Writers, BmpLayout)
{
    TempDir dir;
    Image image;
    redGreen(image);
    ASSERT_TRUE(image.saveBMP(dir.file("a.bmp").c_str(), true));
    const Bytes bmp = readBytes(dir.file("a.bmp"));
    // A 54-byte header plus one row: two pixels are 6 bytes, padded to 8 so that the row ends on a
    // multiple of four.
    ASSERT_EQ(bmp.size(), 62u);
    EXPECT_EQ(get32(bmp, 2), 62u);
    EXPECT_EQ(get32(bmp, 10), 54u);
    EXPECT_EQ(get32(bmp, 14), 40u);
    EXPECT_EQ(get32(bmp, 34), 8u);
    EXPECT_EQ(get32(bmp, 38), 2835u);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.end()), (Bytes{0, 0, 255, 0, 255, 0, 0, 0}));

    Image grey;
    fill(grey, 4, 4, FORMAT_I8, pattern(4, 4, 1));
    ASSERT_TRUE(grey.saveBMP(dir.file("g.bmp").c_str(), true));
    const Bytes g = readBytes(dir.file("g.bmp"));
    // 54 bytes of headers, 1024 of palette and 16 pixels. The pixels therefore start at 1078.
    ASSERT_EQ(g.size(), 1094u);
    EXPECT_EQ(get32(g, 10), 1078u);
    // Entry 77 is 0x4D in all four bytes, the reserved one included.
    EXPECT_EQ(get32(g, 54 + 4 * 77), 0x4D4D4D4Du);
    // The first stored row is the last row of the picture, which begins at pixel 12.
    EXPECT_EQ(Bytes(g.begin() + 1078, g.begin() + 1082), Bytes(grey.pixels + 12, grey.pixels + 16));
}

TEST(Writers, PcxLayoutAndRuns)
{
    TempDir dir;
    Image grey;
    fill(grey, 4, 4, FORMAT_I8, Bytes(16, 9));
    ASSERT_TRUE(grey.savePCX(dir.file("g.pcx").c_str()));
    const Bytes g = readBytes(dir.file("g.pcx"));
    // Each row of four equal pixels becomes one run of 2 bytes, followed by the marker and the 768
    // palette bytes. Runs stop at the end of a row, otherwise 16 equal pixels would need only one.
    ASSERT_EQ(g.size(), 128u + 4 * 2 + 1 + 768);
    EXPECT_EQ(Bytes(g.begin(), g.begin() + 4), (Bytes{10, 5, 1, 8}));
    EXPECT_EQ(g[8] | g[9] << 8, 3);
    EXPECT_EQ(g[12], 72);
    EXPECT_EQ(g[16], 15);
    EXPECT_EQ(g[16 + 45], 0);
    EXPECT_EQ(g[65], 1);
    EXPECT_EQ(g[66], 4);
    EXPECT_EQ(g[68], 1);
    EXPECT_EQ(Bytes(g.begin() + 128, g.begin() + 136), (Bytes{196, 9, 196, 9, 196, 9, 196, 9}));
    EXPECT_EQ(g[136], 12);
    EXPECT_EQ(g[137 + 3 * 100 + 2], 100);

    // A run code is 192 plus a count of at most 63, so 70 equal pixels split into 255 (63) and 199
    // (7). A single 200 would look like a run code and needs a run of one, 193. The value 191 is
    // the highest that can stand for itself.
    struct Case {
        Bytes line;
        Bytes code;
    } cases[] = {
        {Bytes(70, 5), {255, 5, 199, 5}},
        {{200}, {193, 200}},
        {{7, 7}, {194, 7}},
        {{1, 2, 2, 191}, {1, 194, 2, 191}},
    };
    for (const Case& c : cases) {
        Image line;
        fill(line, (int)c.line.size(), 1, FORMAT_I8, c.line);
        ASSERT_TRUE(line.savePCX(dir.file("l.pcx").c_str()));
        const Bytes p = readBytes(dir.file("l.pcx"));
        // Leaves out the header at the front and the marker with its palette, 769 bytes, at the
        // end.
        EXPECT_EQ(Bytes(p.begin() + 128, p.end() - 769), c.code);
    }

    // Three planes per row from an RGBA picture: alpha is dropped.
    Image rgba;
    fill(rgba, 2, 1, FORMAT_RGBA8, {1, 2, 3, 4, 1, 6, 7, 8});
    ASSERT_TRUE(rgba.savePCX(dir.file("c.pcx").c_str()));
    const Bytes c = readBytes(dir.file("c.pcx"));
    EXPECT_EQ(c[65], 3);
    EXPECT_EQ(Bytes(c.begin() + 128, c.end()), (Bytes{194, 1, 2, 6, 3, 7}));
}

TEST(Writers, DdsLayout)
{
    TempDir dir;
    Image single, chain;
    fill(single, 4, 4, FORMAT_RGBA8, pattern(4, 4, 4));
    fill(chain, 4, 4, FORMAT_RGBA8, pattern(4, 4, 4), true);
    ASSERT_TRUE(single.saveDDS(dir.file("s.dds").c_str(), true));
    ASSERT_TRUE(chain.saveDDS(dir.file("c.dds").c_str(), false));
    const Bytes s = readBytes(dir.file("s.dds")), c = readBytes(dir.file("c.dds"));
    ASSERT_EQ(s.size(), 128u + 64);
    // The levels take 64 + 16 + 4 = 84 bytes for the sides 4, 2 and 1.
    ASSERT_EQ(c.size(), 128u + 84);
    EXPECT_EQ(Bytes(s.begin(), s.begin() + 4), (Bytes{'D', 'D', 'S', ' '}));
    EXPECT_EQ(get32(s, 4), 124u);
    EXPECT_EQ(get32(s, 8), 0x000A1007u);
    EXPECT_EQ(get32(s, 20), 64u);
    // A picture with one level stores a count of 0, while the chain stores its real 3.
    EXPECT_EQ(get32(s, 28), 0u);
    EXPECT_EQ(get32(c, 28), 3u);
    EXPECT_EQ(get32(s, 76), 32u);
    EXPECT_EQ(get32(s, 88), 32u);
    EXPECT_EQ(get32(s, 92), 0x00FF0000u);
    EXPECT_EQ(get32(s, 104), 0xFF000000u);
    EXPECT_EQ(get32(s, 108), 0x00401008u);
    // Blue first in the file.
    EXPECT_EQ(s[128], single.pixels[2]);
    EXPECT_EQ(s[130], single.pixels[0]);
    // This one was saved with false, meaning that the memory is blue first already, so the bytes
    // are written as they are.
    EXPECT_EQ(c[128], chain.pixels[0]);

    Image packed;
    fill(packed, 2, 2, FORMAT_RGB565, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(packed.saveDDS(dir.file("p.dds").c_str(), true));
    const Bytes p = readBytes(dir.file("p.dds"));
    EXPECT_EQ(get32(p, 88), 16u);
    // The red mask of 5-6-5 pixels is the top five bits; the pixel bytes themselves go out
    // unchanged.
    EXPECT_EQ(get32(p, 92), 0xF800u);
    EXPECT_EQ(Bytes(p.begin() + 128, p.end()), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Writers, NeverChangeTheImage)
{
    TempDir dir;
    const char* names[] = {"a.dds", "a.jpg", "a.png", "a.tga", "a.bmp", "a.pcx"};
    const PixelFormat formats[] = {FORMAT_I8, FORMAT_RGB8, FORMAT_RGBA8};
    for (PixelFormat format : formats) {
        for (bool rgbOrder : {true, false}) {
            Image image;
            const Bytes original = pattern(5, 3, getChannelCount(format));
            // The last argument asks for the smaller levels as well: 5x3, 2x1 and 1x1 make the 3
            // expected below.
            fill(image, 5, 3, format, original, true);
            for (const char* name : names) {
                // The result is not checked, because some pairs are refused, such as RGBA as JPEG.
                // Saved or refused, the picture must stay as it was, even where the writer needs
                // another channel order.
                image.save(dir.file(name).c_str(), rgbOrder, 90);
                EXPECT_EQ(Bytes(image.pixels, image.pixels + original.size()), original) << name;
                EXPECT_EQ(image.format, format);
                EXPECT_EQ(image.levels, 3);
            }
        }
    }
}

TEST(Writers, RoundTripsThroughOurReaders)
{
    TempDir dir;
    struct Case {
        const char* name;
        PixelFormat written, read; // grey comes back as RGB from colour-mapped formats
        // The largest allowed difference of a sample: 0 for lossless formats, a little for JPEG.
        int tolerance;
    } cases[] = {
        {"a.dds", FORMAT_RGB8, FORMAT_RGB8, 0},   {"b.dds", FORMAT_RGBA8, FORMAT_RGBA8, 0}, {"c.png", FORMAT_I8, FORMAT_I8, 0},
        {"d.png", FORMAT_RGB8, FORMAT_RGB8, 0},   {"e.png", FORMAT_RGBA8, FORMAT_RGBA8, 0}, {"f.tga", FORMAT_I8, FORMAT_RGB8, 0},
        {"g.tga", FORMAT_RGB8, FORMAT_RGB8, 0},   {"h.tga", FORMAT_RGBA8, FORMAT_RGBA8, 0}, {"i.bmp", FORMAT_I8, FORMAT_RGB8, 0},
        {"j.bmp", FORMAT_RGB8, FORMAT_RGB8, 0},   {"k.bmp", FORMAT_RGBA8, FORMAT_RGBA8, 0}, {"l.pcx", FORMAT_I8, FORMAT_RGB8, 0},
        {"m.pcx", FORMAT_RGB8, FORMAT_RGB8, 0},   {"n.jpg", FORMAT_I8, FORMAT_I8, 8},        {"o.jpg", FORMAT_RGB8, FORMAT_RGB8, 12},
    };
    for (const Case& c : cases) {
        for (bool rgbOrder : {true, false}) {
            const int channels = getChannelCount(c.written);
            // JPEG keeps smooth pictures only: a gradient there, noise elsewhere.
            Bytes bytes = pattern(7, 3, channels);
            // The gradient adds 15 per column, 20 per row and 30 per channel. Its maximum is 90 +
            // 40 + 60 = 190, so no value wraps round and breaks the smoothness.
            if (std::string(c.name).find(".jpg") != std::string::npos)
                for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (unsigned char)(i / channels % 7 * 15 + i / channels / 7 * 20 + i % channels * 30);
            Image image;
            fill(image, 7, 3, c.written, bytes);
            const std::string path = dir.file(c.name);
            // Saving and loading use the same order, so the two conversions must cancel out
            // whichever order it is.
            ASSERT_TRUE(image.save(path.c_str(), rgbOrder, 95)) << c.name;
            Image loaded;
            ASSERT_TRUE(loaded.load(path.c_str(), rgbOrder, MIPMAPS_NONE)) << c.name;
            ASSERT_EQ(loaded.format, c.read) << c.name;
            ASSERT_EQ(loaded.width, 7);
            ASSERT_EQ(loaded.height, 3);
            Bytes expected = level(image, 0);
            // Widens each expected grey value to three equal bytes before comparing with the RGB
            // result.
            if (c.read != c.written) { // grey entries (i, i, i)
                Bytes grey;
                for (unsigned char v : expected) grey.insert(grey.end(), 3, v);
                expected = grey;
            }
            const Bytes got = level(loaded, 0);
            int worst = 0;
            for (size_t i = 0; i < got.size(); i++) worst = std::max(worst, std::abs(got[i] - expected[i]));
            EXPECT_LE(worst, c.tolerance) << c.name << (rgbOrder ? " red first" : " blue first");
        }
    }

    // All stored levels of a DDS come back.
    Image chain;
    fill(chain, 8, 4, FORMAT_RGBA8, pattern(8, 4, 4), true);
    ASSERT_TRUE(chain.createMipMaps());
    ASSERT_TRUE(chain.saveDDS(dir.file("chain.dds").c_str(), true));
    Image loaded;
    ASSERT_TRUE(loaded.load(dir.file("chain.dds").c_str(), true, MIPMAPS_RESERVE));
    // 8x4 has the levels 8x4, 4x2, 2x1 and 1x1. All of them come from the file, so even the
    // reserving mode counts four.
    ASSERT_EQ(loaded.levels, 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(level(loaded, i), level(chain, i)) << i;
}

TEST(Writers, SaveReplacesAnExistingFile)
{
    TempDir dir;
    Image image;
    noise(image, 16, 8);
    for (const char* name : everyFormat) {
        const std::string path = dir.file(name);
        writeBytes(path, {'o', 'l', 'd'});
        ASSERT_TRUE(image.save(path.c_str(), true, 90)) << name;
        Image loaded;
        // The three old bytes are no picture, so a successful load shows that the content was
        // replaced.
        EXPECT_TRUE(loaded.load(path.c_str(), true, MIPMAPS_NONE)) << name;
        EXPECT_EQ(loaded.width, 16) << name;
        EXPECT_EQ(listing(dir), std::vector<std::string>{name}) << name; // no temporary file left
        // Empties the folder, so that the next listing can expect exactly one name.
        std::filesystem::remove(path);
    }
}

#ifdef _WIN32
// Stands in for the tests below on Windows, so that the report shows them as skipped.
TEST(Writers, PosixFileCases)
{
    GTEST_SKIP() << "SKIPPED: file-size limits, permission bits, links, pipes and device nodes are POSIX's";
}
#else
TEST(Writers, FailedSaveLeavesTheOldFileAlone)
{
    TempDir dir;
    Image image;
    // The raw pixels take 128 x 128 x 3 = 49152 bytes, and noise keeps even the compressed formats
    // above 4096.
    noise(image, 128, 128); // every format writes well over the limit below
    const Bytes old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    for (const char* name : everyFormat) {
        const std::string path = dir.file(name);
        writeBytes(path, old);
        {
            // The inner scope lifts the limit before the checks that follow. A fatal assertion
            // also leaves through the destructor.
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok);
            EXPECT_FALSE(image.save(path.c_str(), true, 90)) << name;
        }
        EXPECT_EQ(readBytes(path), old) << name;
        EXPECT_EQ(listing(dir), std::vector<std::string>{name}) << name; // no temporary file left
        std::filesystem::remove(path);

        // A new file that cannot be written whole is not left half written.
        {
            FileSizeLimit limit(4096);
            EXPECT_FALSE(image.save(path.c_str(), true, 90)) << name;
        }
        EXPECT_TRUE(listing(dir).empty()) << name;
    }
}

TEST(Writers, SaveReplacesTheFileWholeWithItsPermissions)
{
    TempDir dir;
    Image image;
    noise(image, 16, 8);
    for (const char* name : everyFormat) {
        const std::string path = dir.file(name);
        writeBytes(path, {'o', 'l', 'd'});
        // 0640 differs from the 0644 that a new file usually gets, so the mode has to be carried
        // over from the old file.
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        ASSERT_TRUE(image.save(path.c_str(), true, 90)) << name;
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
        Image loaded;
        EXPECT_TRUE(loaded.load(path.c_str(), true, MIPMAPS_NONE)) << name;
        EXPECT_EQ(loaded.width, 16) << name;
        EXPECT_EQ(listing(dir), std::vector<std::string>{name}) << name;
        std::filesystem::remove(path);
    }

    // A new file gets what any new file gets under the umask; a link keeps being a link.
    const mode_t mask = umask(022);
    ASSERT_TRUE(image.save(dir.file("new.png").c_str(), true, 90));
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat(dir.file("new.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // A relative target is looked up from the folder of the link, so the bare name is enough.
    ASSERT_EQ(symlink("new.png", dir.file("link.png").c_str()), 0);
    ASSERT_TRUE(image.save(dir.file("link.png").c_str(), false, 90));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png")));
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"link.png", "new.png"}));
}

TEST(Writers, PipesAndDevicesAreWrittenInPlace)
{
    TempDir dir;
    // The second half of the test writes to a pipe whose reader has gone. With the signal ignored,
    // the write returns an error that the save can report.
    IgnoreBrokenPipes ignore;
    Image small, large;
    noise(small, 16, 8);
    noise(large, 256, 256); // far more than a pipe holds: the write waits for its reader
    // The name has no extension to choose a writer by: every writer is called directly.
    EXPECT_TRUE(small.saveDDS("/dev/null", true));
    EXPECT_TRUE(small.saveJPEG("/dev/null", true, 90));
    EXPECT_TRUE(small.savePNG("/dev/null", true));
    EXPECT_TRUE(small.saveTGA("/dev/null", true));
    EXPECT_TRUE(small.saveBMP("/dev/null", true));
    EXPECT_TRUE(small.savePCX("/dev/null", true));
    struct stat info;
    // The path must still be a character device, not a regular file that a save has put in its
    // place.
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    for (const char* name : {"pipe.bmp", "pipe.png"}) {
        const std::string fifo = dir.file(name), plain = dir.file(std::string("plain-") + name);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // The same picture saved to a plain file gives the number of bytes the pipe has to carry.
        ASSERT_TRUE(large.save(plain.c_str(), true, 90));
        // A reader takes everything: the pipe carries the whole file.
        size_t received = 0;
        // Opening a pipe blocks until the other end is opened too, so the reader needs its own
        // thread. Its loop ends when read returns 0, after the writer has closed the pipe.
        std::thread reader([&] {
            const int fd = open(fifo.c_str(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) received += (size_t)n;
            if (fd >= 0) close(fd);
        });
        EXPECT_TRUE(large.save(fifo.c_str(), true, 90)) << name;
        // Joining comes before received is read, so the two threads never touch it at the same
        // time.
        reader.join();
        EXPECT_EQ(received, readBytes(plain).size()) << name;
        EXPECT_TRUE(isFifo(fifo)) << name;

        // A reader that goes away: the save fails, the pipe stays.
        std::thread quitter([&] {
            // Opening lets the save get past its own open. After the close nobody reads, and a
            // picture larger than the pipe's buffer cannot be written to the end.
            const int fd = open(fifo.c_str(), O_RDONLY);
            if (fd >= 0) close(fd);
        });
        EXPECT_FALSE(large.save(fifo.c_str(), true, 90)) << name;
        quitter.join();
        EXPECT_TRUE(isFifo(fifo)) << name;
    }
}

TEST(Writers, FullDeviceStays)
{
    // Nodes of our own for the device that refuses every write (/dev/full), so that the
    // system's one is never at stake.
    TempDir dir;
    const std::string probe = dir.file("full");
    // Device 1, 7 is /dev/full on Linux. Making a node needs a privilege that many test machines
    // lack, so a refusal skips the test instead of failing it.
    if (mknod(probe.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "SKIPPED: cannot make a device node here (needs CAP_MKNOD)";
    }
    // A file system mounted without device support lets the node be made but not opened, hence a
    // second reason to skip.
    const int fd = open(probe.c_str(), O_WRONLY);
    if (fd < 0) {
        GTEST_SKIP() << "SKIPPED: device nodes cannot be opened in " << dir.path();
    }
    // One byte is enough to show that writes fail, before any save relies on it.
    const bool refuses = write(fd, "x", 1) < 0;
    close(fd);
    ASSERT_TRUE(refuses) << "the node does not behave as /dev/full";
    Image image;
    noise(image, 64, 64);
    for (const char* name : everyFormat) {
        // Each writer gets a node with its own extension, since save chooses by name.
        const std::string node = dir.file(std::string("full-") + name);
        ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
        EXPECT_FALSE(image.save(node.c_str(), true, 90)) << name;
        struct stat info;
        // A failed save tidies up after itself, and that must not extend to a device node that was
        // there before.
        ASSERT_EQ(lstat(node.c_str(), &info), 0) << name << ": the device node was removed";
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << name;
    }
}
#endif
