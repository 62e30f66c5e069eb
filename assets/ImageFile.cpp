/*
 * Supplies the checks, allocation and stream handling for reading and writing pictures. On the
 * reading side, sizes are tested against fixed limits before memory is taken for them. On the
 * writing side, OutputFile picks a direct stream or a temporary file when it is constructed, the
 * caller writes through get(), and commit then flushes, closes and renames. An empty temporary
 * name marks the direct case throughout.
 */
#include "assets/ImageFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <filesystem>
#include <io.h>
#include <system_error>
#endif

namespace imagefile {

bool sizeIsSane(int width, int height, PixelFormat format)
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) return false;
    // Counts the full chain even if only level 0 will be stored, so the chain can be added later
    // within the limit. Under the 256 MiB limit, 8192 x 8192 RGBA8 fails: level 0 alone fills it.
    // A format without storage counts 0 bytes and fails too.
    const int64_t bytes = getLevelBytes(width, height, 0, INT_MAX, format);
    return bytes > 0 && bytes <= maxBytes;
}

PixelFormat byteFormat(int channels)
{
    switch (channels) {
    case 1: return FORMAT_I8;
    case 3: return FORMAT_RGB8;
    case 4: return FORMAT_RGBA8;
    default: return FORMAT_NONE;
    }
}

// A refused size leaves the image as it was, whereas a failed malloc leaves it with the new size
// and no pixels. The level count is not set here.
bool allocate(Image& image, int width, int height, PixelFormat format, bool reserve)
{
    if (!sizeIsSane(width, height, format)) return false;
    image.release();
    image.width = width;
    image.height = height;
    image.format = format;
    image.pixels = (unsigned char*)std::malloc((size_t)image.getByteSize(0, reserve ? INT_MAX : 1));
    return image.pixels != nullptr;
}

// Measures by seeking to the end and back, so the read position is unchanged on success; a stream
// that cannot seek gives -1.
long remainingBytes(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0) return -1;
    return end - here;
}

bool readRest(FILE* file, std::vector<unsigned char>& bytes)
{
    const long size = remainingBytes(file);
    // Checked before the vector grows, so an oversized file costs no memory. Nothing left to read
    // counts as success.
    if (size < 0 || size > maxBytes) return false;
    bytes.resize((size_t)size);
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool hasPicture(const Image& image, int side)
{
    return image.pixels && image.width >= 1 && image.height >= 1 && image.width <= side && image.height <= side;
}

namespace {

#ifdef _WIN32
// Keeps the descriptor out of child processes; O_BINARY also stops newline translation.
constexpr int noInherit = O_NOINHERIT | O_BINARY;
const char* const separators = "/\\";
#else
constexpr int noInherit = O_CLOEXEC;
const char* const separators = "/";
#endif

// Flushes the file's data to the disk.
bool syncFile(FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Renames over an existing file (Windows' rename does not).
bool replaceFile(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Creates a new file beside target, named after it, with the permissions a new file gets.
int createTemporary(const std::string& target, std::string& name)
{
    // The temporary file shares the target's folder so that the rename stays within one file
    // system. For "out/pic.png" the name is "out/.pic.png." plus six characters; cutting the base
    // to 200 bytes leaves room for them.
    const size_t slash = target.find_last_of(separators);
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = "." + target.substr(folder.size()).substr(0, 200) + ".";
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t seed = (uint64_t)now.tv_nsec ^ ((uint64_t)getpid() << 32);
    for (int attempt = 0; attempt < 100; attempt++) {
        char suffix[7];
        for (int i = 0; i < 6; i++) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            suffix[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(seed >> 33) % 36];
        }
        suffix[6] = 0;
        name = folder + base + suffix;
        // O_EXCL makes creation fail if the name exists, so no other file is opened by accident.
        // Only that failure is worth another name; any other error ends the search.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | noInherit, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

OutputFile::OutputFile(const char* path)
{
    if (!path) return;
    target = path;
    struct stat info;
#ifndef _WIN32
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
        // The file a link names is the one replaced; a link to nothing is written through.
        char* resolved = realpath(path, nullptr);
        if (!resolved) {
            file = std::fopen(path, "wb");
            return;
        }
        target = resolved;
        std::free(resolved);
    }
#endif
    const bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        file = std::fopen(target.c_str(), "wb");
        return;
    }
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        // Without a name, commit treats the stream as direct and neither renames nor deletes.
        temporary.clear();
        // A folder that takes no new names may still hold a file that can be rewritten.
        if (exists) file = std::fopen(target.c_str(), "wb");
        return;
    }
#ifndef _WIN32
    if (exists) {
        // The replacement keeps the old file's owner where allowed, and its permissions
        // (without set-id bits when the owner is not kept).
        const bool owned = fchown(fd, info.st_uid, info.st_gid) == 0;
        // Comes after fchown, because changing the owner can clear the set-id bits.
        fchmod(fd, info.st_mode & (owned ? 07777 : 0777));
    }
#endif
    file = fdopen(fd, "wb");
    if (!file) {
        // fdopen takes over the descriptor only when it succeeds, so here it must be closed by
        // hand.
        close(fd);
        unlink(temporary.c_str());
        temporary.clear();
    }
}

// Discards a write that was never committed; after a commit, file is null and this does nothing.
OutputFile::~OutputFile() { commit(false); }

// Works once: later calls find no stream and return false. With a temporary file, any failed step
// leaves the target as it was.
bool OutputFile::commit(bool written)
{
    if (!file) return false;
    bool ok = written && std::fflush(file) == 0;
    // Flushed to the disk before it replaces anything.
    if (ok && !temporary.empty()) ok = syncFile(file);
    // fclose stands first in the condition so that the stream is closed even after an earlier
    // failure.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (temporary.empty()) return ok;
    if (ok) ok = replaceFile(temporary, target);
    if (!ok) unlink(temporary.c_str());
    temporary.clear();
    return ok;
}

int fileType(const char* path)
{
    // The order must match FileType, whose values are these indices.
    static const char* const extensions[] = {".dds", ".jpg", ".jpeg", ".png", ".tga", ".bmp", ".pcx"};
    // Takes the last dot of the whole path, and case is ignored: "a.b.PNG" gives 3, while
    // "dir.png/file" matches nothing.
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot) return -1;
    for (int i = 0; i < (int)(sizeof extensions / sizeof extensions[0]); i++)
        if (strcasecmp(dot, extensions[i]) == 0) return i;
    return -1;
}

} // namespace imagefile
