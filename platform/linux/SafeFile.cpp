// SafeFile on Linux: a temporary file, flushed and renamed over the target.
#include "platform/SafeFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where path's symbolic links lead, followed one at a time so that a link
// to nothing names the file to make.
bool followLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int links = 0;; links++) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (links == 40) {
            errno = ELOOP;
            return false;
        }
        char link[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), link, sizeof link);
        if (n < 0) return false;
        if (size_t(n) == sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(link, size_t(n));
        const size_t slash = target.rfind('/');
        target = next[0] == '/' || slash == std::string::npos ? next : target.substr(0, slash + 1) + next;
    }
}

// Temporaries are the file's name (at most 200 bytes of it) behind a dot,
// then a dot and six letters or digits.
std::string temporaryPrefix(const std::string& name) { return "." + name.substr(0, 200) + "."; }

bool isTemporaryOf(const char* entry, const std::string& prefix)
{
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0 || std::strlen(entry) != prefix.size() + 6) return false;
    for (const char* c = entry + prefix.size(); *c; c++)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// A writer holds a lock on its temporary until it is renamed, so one that
// can be locked was left by a writer that died.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix)
{
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) return;
    const int at = dirfd(directory);
    while (const dirent* entry = readdir(directory)) {
        if (!isTemporaryOf(entry->d_name, prefix)) continue;
        const int fd = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Still the file of that name once locked: a writer renames its file only while holding the lock.
        struct stat locked, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
            fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == locked.st_ino &&
            named.st_dev == locked.st_dev)
            unlinkat(at, entry->d_name, 0);
        close(fd);
    }
    closedir(directory);
}

// A new temporary beside the file, locked, with the permissions any new
// file gets. A cleaner that took it for a dead writer's before the lock has
// removed it: then another is made. Where files cannot be locked, no
// cleaner removes any.
int createTemporary(const std::string& folder, const std::string& prefix, std::string& name)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t seed = uint64_t(now.tv_nsec) ^ uint64_t(now.tv_sec) << 30 ^ uint64_t(getpid()) << 40;
    for (int attempt = 0; attempt < 1000; attempt++) {
        char suffix[7];
        for (int i = 0; i < 6; i++) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            suffix[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"[(seed >> 33) % 62];
        }
        suffix[6] = 0;
        name = folder + prefix + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        struct stat info;
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &info) != 0 || info.st_nlink > 0) return fd;
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool SafeFile::fail()
{
    why = std::strerror(errno);
    return false;
}

bool SafeFile::open(const char* name)
{
    commit(false);
    why.clear();
    if (!name) {
        errno = ENOENT;
        return fail();
    }
    if (!followLinks(name, path)) return fail();
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        file = std::fopen(path.c_str(), "wb");
        return file || fail();
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string prefix = temporaryPrefix(path.substr(folder.size()));
    removeStaleTemporaries(folder, prefix);
    const int fd = createTemporary(folder, prefix, temporary);
    if (fd < 0) {
        temporary.clear();
        return fail();
    }
    if (exists) {
        // The old file's owner where allowed, and its mode (without set-id
        // bits when the owner is not kept).
        const bool owned = fchown(fd, info.st_uid, info.st_gid) == 0;
        fchmod(fd, info.st_mode & (owned ? 07777 : 0777));
    }
    file = fdopen(fd, "wb");
    if (file) return true;
    fail();
    close(fd);
    unlink(temporary.c_str());
    temporary.clear();
    return false;
}

bool SafeFile::flush()
{
    if (!file) return false;
    if (std::fflush(file) != 0) return fail();
    return temporary.empty() || fsync(fileno(file)) == 0 || fail();
}

bool SafeFile::commit(bool written)
{
    if (!file) return false;
    // Renamed while still open, so that the lock lasts until then.
    bool ok = written && flush();
    if (ok && !temporary.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok && !temporary.empty()) unlink(temporary.c_str());
    if (std::fclose(file) != 0 && ok) ok = fail();
    file = nullptr;
    if (ok && !temporary.empty()) {
        const size_t slash = path.rfind('/');
        syncFolder(slash == std::string::npos ? "" : path.substr(0, slash + 1));
    }
    temporary.clear();
    return ok;
}
