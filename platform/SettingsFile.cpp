#include "platform/SettingsFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProcessState.h"

std::string settingsDirectory()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    return base + "/Zorva";
}

std::string settingsPath() { return settingsDirectory() + "/settings.reg"; }

// Reads to the end, or one byte past limit.
static bool readWhole(int fd, std::string& text, size_t limit)
{
    char buffer[8192];
    while (text.size() <= limit) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, size_t(n));
    }
    return true;
}

static unsigned long loads = 0;

unsigned long settingsLoadCount() { return loads; }

// The text of errno, for a reason.
static bool fail(std::string* reason, const std::string& what = "")
{
    if (reason) *reason = what + std::strerror(errno);
    return false;
}

static SettingsLoad tooLarge(const std::string& path, std::string* reason)
{
    const std::string size = "larger than " + std::to_string(MAX_SETTINGS_FILE >> 20) + " MiB";
    if (!largeSettingsFileTold) {
        std::fprintf(stderr, "zorva-chess: settings file %s is %s: read as empty and kept as it is\n", path.c_str(),
                     size.c_str());
        std::fflush(stderr);
        largeSettingsFileTold = true;
    }
    if (reason) *reason = "the file is " + size + ", so it is kept as it is";
    return SettingsLoad::UNREADABLE;
}

SettingsLoad loadSettings(SettingsDocument& document, std::string* reason)
{
    loads++;
    document.keys.clear();
    std::string path = settingsPath();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return SettingsLoad::ABSENT;
    if (fd < 0) {
        fail(reason);
        return SettingsLoad::UNREADABLE;
    }
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) > MAX_SETTINGS_FILE) {
        close(fd);
        return tooLarge(path, reason);
    }
    std::string text;
    bool read = readWhole(fd, text, MAX_SETTINGS_FILE) || fail(reason);
    close(fd);
    if (!read) return SettingsLoad::UNREADABLE;
    if (text.size() > MAX_SETTINGS_FILE) return tooLarge(path, reason);
    return parseSettings(text, document) ? SettingsLoad::OK : SettingsLoad::CORRUPT;
}

static bool writeWhole(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

static bool makeDirectories(const std::string& path, std::string* reason)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail(reason, "cannot create folder " + part + ": ");
        if (slash == std::string::npos) return true;
    }
}

// Moves the corrupt file to the first free name settings.reg.bad, .bad.1, ...
static bool moveAside(const std::string& path)
{
    for (int n = 0; n < 1000; n++) {
        std::string target = path + ".bad" + (n ? "." + std::to_string(n) : "");
        struct stat info;
        if (lstat(target.c_str(), &info) == 0) continue;
        if (rename(path.c_str(), target.c_str()) == 0) return true;
        return errno == ENOENT;
    }
    errno = EEXIST;
    return false;
}

static void syncDirectory(const std::string& directory)
{
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Temporary files are the file's name behind a dot, a dot and six letters
// or digits, as mkostemp makes them. A writer holds a lock on its own until
// it is renamed, so one that can be locked was left by a writer that died.
static bool isTemporaryOf(const char* entry, const std::string& prefix)
{
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0 || std::strlen(entry) != prefix.size() + 6) return false;
    for (const char* c = entry + prefix.size(); *c; c++)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

static void removeStaleTemporaries(const std::string& directory, const std::string& prefix)
{
    DIR* folder = opendir(directory.c_str());
    if (!folder) return;
    const int at = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        if (!isTemporaryOf(entry->d_name, prefix)) continue;
        int fd = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Still the file of that name once locked: a writer renames its file only while holding the lock.
        struct stat locked, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
            fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == locked.st_ino &&
            named.st_dev == locked.st_dev)
            unlinkat(at, entry->d_name, 0);
        close(fd);
    }
    closedir(folder);
}

// A new temporary file from pattern, locked. A cleaner that took it for a
// dead writer's before the lock has removed it: then it takes another. Where
// files cannot be locked, no cleaner removes any.
static int createTemporary(std::string& temporary, const std::string& pattern)
{
    for (;;) {
        temporary = pattern;
        int fd = mkostemp(&temporary[0], O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info;
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &info) != 0 || info.st_nlink > 0) return fd;
        close(fd);
    }
}

// The file a save replaces: the settings file, or where its symbolic links
// lead, followed one at a time so that a dangling link names the file to make.
static bool followLinks(const std::string& path, std::string& target, std::string* reason)
{
    target = path;
    for (int links = 0;; links++) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (links == 40) {
            errno = ELOOP;
            return fail(reason);
        }
        char link[PATH_MAX];
        ssize_t n = readlink(target.c_str(), link, sizeof link);
        if (n < 0) return fail(reason);
        if (size_t(n) == sizeof link) {
            errno = ENAMETOOLONG;
            return fail(reason);
        }
        std::string next(link, size_t(n));
        target = next[0] == '/' ? next : target.substr(0, target.rfind('/') + 1) + next;
    }
}

bool saveSettings(const SettingsDocument& document, SettingsLoad previous, std::string* reason)
{
    if (previous == SettingsLoad::UNREADABLE) {
        if (reason) *reason = "the file could not be read, so it is kept as it is";
        return false;
    }
    std::string path;
    if (!makeDirectories(settingsDirectory(), reason) || !followLinks(settingsPath(), path, reason)) return false;
    const size_t slash = path.rfind('/');
    const std::string directory = path.substr(0, slash), name = path.substr(slash + 1);

    removeStaleTemporaries(directory, "." + name + ".");
    std::string temporary;
    int fd = createTemporary(temporary, directory + "/." + name + ".XXXXXX");
    if (fd < 0) return fail(reason);
    // The lock lasts as long as this second descriptor, past the checked close, until the rename.
    int lock = dup(fd);
    bool written = lock >= 0 && writeWhole(fd, formatSettings(document)) && fsync(fd) == 0;
    if (!written) fail(reason);
    if (close(fd) != 0 && written) written = fail(reason);
    if (written && previous == SettingsLoad::CORRUPT && !moveAside(path))
        written = fail(reason, "cannot move the unreadable file aside: ");
    if (written && rename(temporary.c_str(), path.c_str()) != 0) written = fail(reason);
    if (!written) unlink(temporary.c_str());
    if (lock >= 0) close(lock);
    if (!written) return false;
    syncDirectory(directory);
    return true;
}

const std::string& reportWriteFailure(const std::string& reason)
{
    bool first = latestWriteError.empty();
    latestWriteError = "cannot save settings to " + settingsPath() + ": " + reason;
    if (first) {
        std::fprintf(stderr, "zorva-chess: %s\n", latestWriteError.c_str());
        std::fflush(stderr);
    }
    return latestWriteError;
}

const std::string& settingsWriteError() { return latestWriteError; }
