// Files that must not load: cut short, with absurd sizes, with runs past the picture, or corrupt.
#include "assets/ImageFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

struct Sample {
    const char* name;
    PixelFormat format;
};

// One sound file per writer and format.
const Sample samples[] = {
    {"rgb.dds", FORMAT_RGB8}, {"rgba.dds", FORMAT_RGBA8}, {"rgb.jpg", FORMAT_RGB8}, {"grey.jpg", FORMAT_I8},
    {"rgb.png", FORMAT_RGB8}, {"rgba.png", FORMAT_RGBA8}, {"grey.png", FORMAT_I8},  {"rgb.tga", FORMAT_RGB8},
    {"grey.tga", FORMAT_I8},  {"rgb.bmp", FORMAT_RGB8},   {"grey.bmp", FORMAT_I8},  {"rgb.pcx", FORMAT_RGB8},
    {"grey.pcx", FORMAT_I8},
};

void expectRefused(const std::string& path, const char* what)
{
    Image image;
    EXPECT_FALSE(image.load(path.c_str(), true, MIPMAPS_CREATE)) << what;
    EXPECT_TRUE(isEmpty(image)) << what;
}

Bytes header(const char* fourCC, int w, int h, int bits)
{
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put32(b, 12, (uint32_t)h);
    put32(b, 16, (uint32_t)w);
    if (fourCC) std::memcpy(&b[84], fourCC, 4);
    put32(b, 88, bits);
    return b;
}

// A PNG chunk as stored: length, type, data and checksum.
Bytes pngChunk(const char* type, const Bytes& data)
{
    Bytes b(4, 0);
    b[0] = (unsigned char)(data.size() >> 24);
    b[1] = (unsigned char)(data.size() >> 16);
    b[2] = (unsigned char)(data.size() >> 8);
    b[3] = (unsigned char)data.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 4; i < b.size(); i++) {
        crc ^= b[i];
        for (int k = 0; k < 8; k++) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    b.insert(b.end(), {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16), (unsigned char)(crc >> 8), (unsigned char)crc});
    return b;
}

#ifndef _WIN32
// A field of /proc/self/status in KiB ("VmPeak", "VmSize"), -1 when missing.
long statusKiB(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (value < 0 && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') value = std::atol(line + length + 1);
    std::fclose(f);
    return value;
}
#endif

struct ChildLoad {
    int loaded; // 1 loaded, 0 refused, -1 the child died or could not tell
    double milliseconds;
    long addressKiB; // how far the load raised the child's peak address space: every allocation, touched or not
    long residentKiB; // the child's peak resident size
};

#ifdef _WIN32
long peakResidentKiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return (long)(counters.PeakWorkingSetSize / 1024);
}

// Windows has no fork: loads in this process and compares its peak working set before and after.
ChildLoad loadInChild(const std::string& path)
{
    const long own = peakResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    Image image;
    const int loaded = image.load(path.c_str(), true, MIPMAPS_CREATE) ? 1 : 0;
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    const long peak = peakResidentKiB();
    return {loaded, ms.count(), peak - own, peak};
}
#else
// Loads path in a child process, so that its time and memory are its own.
ChildLoad loadInChild(const std::string& path)
{
    int report[2];
    if (pipe(report) != 0) return {-1, 0, 0, 0};
    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        const long before = statusKiB("VmPeak");
        Image image;
        const long result[2] = {image.load(path.c_str(), true, MIPMAPS_CREATE) ? 1 : 0, statusKiB("VmPeak") - before};
        const bool sent = write(report[1], result, sizeof result) == (ssize_t)sizeof result && before >= 0;
        _exit(sent ? 0 : 1);
    }
    close(report[1]);
    long result[2] = {-1, 0};
    const bool received = pid > 0 && read(report[0], result, sizeof result) == (ssize_t)sizeof result;
    close(report[0]);
    int status = 0;
    rusage child = {};
    if (pid < 0 || wait4(pid, &status, 0, &child) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !received)
        return {-1, 0, 0, 0};
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double ms = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) * 1e-6;
    return {(int)result[0], ms, result[1], child.ru_maxrss};
}

#endif

} // namespace

TEST(Malformed, PngChunksClaimingGigabytes)
{
    // A 1x1 picture's header, then a chunk stating 2 GiB - 1 bytes with 4 of them present:
    // 45 bytes, of which text-chunk-of-2gib.png in the fuzz corpus is the tEXt one.
    TempDir dir;
    Bytes start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes header = pngChunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0});
    start.insert(start.end(), header.begin(), header.end());
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "eXIf", "iCCP", "tIME", "zzZz"}) {
        Bytes png = start;
        png.insert(png.end(), {0x7F, 0xFF, 0xFF, 0xFF});
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), {'Z', 'o', 'r', 'v'});
        ASSERT_EQ(png.size(), 45u);
        const std::string path = dir.file(std::string(type) + ".png");
        writeBytes(path, png);
        const ChildLoad run = loadInChild(path);
        EXPECT_EQ(run.loaded, 0) << type;
        // Cut short, the file cannot load; on the way it must not take what the chunk claims.
        EXPECT_LT(run.addressKiB, 64 * 1024) << type;
        std::printf("%s chunk of 2 GiB: refused in %.2f ms, address space +%ld KiB, peak resident %ld KiB\n", type,
                    run.milliseconds, run.addressKiB, run.residentKiB);
    }
}

TEST(Malformed, EveryTruncationFails)
{
    TempDir dir;
    for (const Sample& s : samples) {
        Image image;
        fill(image, 7, 5, s.format, pattern(7, 5, getChannelCount(s.format)));
        const std::string whole = dir.file(s.name);
        ASSERT_TRUE(image.save(whole.c_str(), true, 80)) << s.name;
        const Bytes bytes = readBytes(whole);
        Image loaded;
        ASSERT_TRUE(loaded.load(whole.c_str(), true, MIPMAPS_CREATE)) << s.name;
        const std::string cut = dir.file(std::string("cut-") + s.name);
        for (size_t size = 0; size < bytes.size(); size++) {
            writeBytes(cut, Bytes(bytes.begin(), bytes.begin() + size));
            expectRefused(cut, (std::string(s.name) + " cut to " + std::to_string(size)).c_str());
        }
    }
}

TEST(Malformed, AbsurdSizes)
{
    TempDir dir;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes tga(18, 0);
    tga[2] = 2;
    put16(tga, 12, 0);
    put16(tga, 14, 4);
    tga[16] = 24;
    Bytes bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(bmp, 14, 40);
    put32(bmp, 18, 0x7FFFFFFF);
    put32(bmp, 22, 0x80000000);
    bmp[28] = 24;
    Bytes bmpWide = bmp;
    put32(bmpWide, 18, 16000);
    put32(bmpWide, 22, 16000);
    Bytes pcx(128 + 769, 0);
    pcx[3] = 8;
    pcx[65] = 3;
    put16(pcx, 8, 0xFFFF);
    put16(pcx, 10, 0xFFFF);
    Bytes pcxInverted = pcx;
    put16(pcxInverted, 4, 10);
    put16(pcxInverted, 8, 2);
    const Case cases[] = {
        {"huge.dds", header("DXT1", 65536, 65536, 0)},
        {"negative.dds", header(nullptr, -4, 4, 32)},
        {"zero.dds", header("DXT5", 0, 4, 0)},
        {"wide.dds", header(nullptr, 16384, 16384, 32)},
        {"zero.tga", tga},
        {"huge.bmp", bmp},
        {"wide.bmp", bmpWide},
        {"huge.pcx", pcx},
        {"inverted.pcx", pcxInverted},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        expectRefused(path, c.name);
    }

    Bytes volume = header(nullptr, 4096, 4096, 32);
    put32(volume, 24, 4096);
    writeBytes(dir.file("volume.dds"), volume);
    Image3D image;
    EXPECT_FALSE(image.loadDDS(dir.file("volume.dds").c_str()));
    put32(volume, 24, 1);
    put32(volume, 16, 1);
    put32(volume, 12, 1);
    put32(volume, 88, 16);
    volume.resize(volume.size() + 64);
    writeBytes(dir.file("volume2.dds"), volume);
    EXPECT_FALSE(image.loadDDS(dir.file("volume2.dds").c_str())); // 2 bytes per voxel
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(Malformed, RunsPastThePicture)
{
    TempDir dir;
    // TGA: a run of 4 pixels in a 3-pixel picture, and a raw packet past the end of the file.
    Bytes tga(18, 0);
    tga[2] = 10;
    put16(tga, 12, 3);
    put16(tga, 14, 1);
    tga[16] = 24;
    Bytes overrun = tga;
    overrun.insert(overrun.end(), {0x83, 1, 2, 3});
    Bytes shortRaw = tga;
    shortRaw.insert(shortRaw.end(), {0x02, 1, 2, 3, 4});
    // PCX: a 3-pixel line of three planes given a run of 63, and one whose run value is missing.
    Bytes pcx(128, 0);
    pcx[3] = 8;
    pcx[65] = 3;
    put16(pcx, 8, 2);
    Bytes pcxOverrun = pcx;
    pcxOverrun.insert(pcxOverrun.end(), {0xFF, 1});
    Bytes pcxCut = pcx;
    pcxCut.insert(pcxCut.end(), {1, 2, 3, 4, 5, 6, 7, 8, 0xC1});
    const std::pair<const char*, Bytes> cases[] = {
        {"overrun.tga", overrun}, {"short.tga", shortRaw}, {"overrun.pcx", pcxOverrun}, {"cut.pcx", pcxCut}};
    for (const auto& c : cases) {
        writeBytes(dir.file(c.first), c.second);
        expectRefused(dir.file(c.first), c.first);
    }
}

TEST(Malformed, DecoderErrorsMidway)
{
    TempDir dir;
    Image image;
    fill(image, 64, 64, FORMAT_RGB8, pattern(64, 64, 3));
    for (const char* name : {"a.png", "a.jpg"}) {
        ASSERT_TRUE(image.save(dir.file(name).c_str(), true, 90));
        Bytes bytes = readBytes(dir.file(name));
        // Garbage over the second half of the compressed data.
        for (size_t i = bytes.size() / 2; i < bytes.size() - 16; i++) bytes[i] = (unsigned char)(i * 97);
        writeBytes(dir.file(name), bytes);
        expectRefused(dir.file(name), name);
    }
    // A PNG header over a size of 20000 x 1.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                 0, 0, 0x4E, 0x20, 0, 0, 0, 1, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    writeBytes(dir.file("wide.png"), png);
    expectRefused(dir.file("wide.png"), "wide.png");
}
