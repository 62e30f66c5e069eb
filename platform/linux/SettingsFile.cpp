// The settings file on Linux: loading, saving under a lock, a bad file moved aside.
#include "platform/linux/SettingsFile.h"

#include "platform/RegistryKey.h"

#include "platform/SafeFile.h"
#include "platform/SettingsNotice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <set>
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

// A file that is what says, which no save replaces.
static SettingsLoad keptAsItIs(const std::string& path, const std::string& what, std::string* reason)
{
    noteSettings("settings file " + path + " " + what + ": read as empty and kept as it is");
    if (reason) *reason = "the file " + what + ", so it is kept as it is";
    return SettingsLoad::UNREADABLE;
}

// "line 4", "lines 4 and 7", "lines 4, 7 and 9".
static std::string lineNumbers(const std::vector<size_t>& lines)
{
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < lines.size(); i++) {
        if (i) text += i + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    return text;
}

SettingsLoad loadSettings(SettingsDocument& document, std::string* reason)
{
    loads++;
    document = SettingsDocument();
    const std::string path = settingsPath();
    // Not blocking: a pipe in its place must not hold the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return SettingsLoad::ABSENT;
    if (fd < 0) {
        fail(reason);
        return SettingsLoad::UNREADABLE;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) errno = EISDIR;
        fail(reason);
        close(fd);
        return SettingsLoad::UNREADABLE;
    }
    const std::string tooLarge = "is larger than " + std::to_string(MAX_SETTINGS_FILE >> 20) + " MiB";
    if (!S_ISREG(info.st_mode) || uint64_t(info.st_size) > MAX_SETTINGS_FILE) {
        close(fd);
        return keptAsItIs(path, S_ISREG(info.st_mode) ? tooLarge : "is not a regular file", reason);
    }
    std::string text;
    bool read = readWhole(fd, text, MAX_SETTINGS_FILE) || fail(reason);
    close(fd);
    if (!read) return SettingsLoad::UNREADABLE;
    if (text.size() > MAX_SETTINGS_FILE) return keptAsItIs(path, tooLarge, reason);
    std::vector<BadLine> badLines;
    if (!parseSettings(text, document, &badLines)) return SettingsLoad::CORRUPT;
    // Each bad line is said once, though writes move it.
    std::vector<size_t> unsaid;
    for (const BadLine& line : badLines)
        if (badSettingsLinesTold.insert(line.text).second) unsaid.push_back(line.number);
    if (!unsaid.empty())
        noteSettings("settings file " + path + ": " + lineNumbers(unsaid) + " not understood, kept as " +
                     (unsaid.size() == 1 ? "it stands" : "they stand") + "; the other settings are read");
    return SettingsLoad::OK;
}

static bool makeDirectories(const std::string& path, std::string* reason)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail(reason, "cannot create folder " + part + ": ");
        if (slash == std::string::npos) return true;
    }
}

// Moves the file at path to the first free name path.bad, .bad.1, ...: that name, or "" when it failed.
static std::string moveAside(const std::string& path)
{
    for (int n = 0; n < 1000; n++) {
        std::string target = path + ".bad" + (n ? "." + std::to_string(n) : "");
        struct stat info;
        if (lstat(target.c_str(), &info) == 0) continue;
        if (rename(path.c_str(), target.c_str()) == 0) return target;
        return "";
    }
    errno = EEXIST;
    return "";
}

namespace {

// A lock on the settings file, taken across a read, a change and a write.
// An absent file is made empty to be locked, and removed again when nothing
// was written. Where the file cannot be opened or locked the save goes on
// without: the read or the write says why.
class SettingsLock {
public:
    ~SettingsLock()
    {
        if (fd < 0) return;
        struct stat now, held;
        if (made && lstat(path.c_str(), &now) == 0 && fstat(fd, &held) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev && now.st_size == 0)
            unlink(path.c_str());
        close(fd);
    }

    bool take(std::string* reason)
    {
        path = settingsPath();
        for (bool foldersMade = false;;) {
            made = false;
            fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) {
                made = true;
                fd = open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
            }
            if (fd < 0 && errno == ENOENT && !foldersMade) {
                if (!makeDirectories(settingsDirectory(), reason)) return false;
                foldersMade = true;
                continue;
            }
            if (fd < 0) return true;
            struct stat held, now;
            int locked;
            while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
            if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || locked != 0) {
                forget();
                return true;
            }
            // Still the file of that name: a saver replaces it only while holding the lock.
            if (stat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev) return true;
            forget();
        }
    }

    // The file is written: nothing to remove.
    void written() { made = false; }

private:
    void forget()
    {
        close(fd);
        fd = -1;
    }

    std::string path;
    int fd = -1;
    bool made = false;
};

}  // namespace

// Replaces the file with the document's text, moving a corrupt one aside first.
static bool saveSettings(const SettingsDocument& document, SettingsLoad previous, std::string* reason)
{
    SafeFile file;
    if (!file.open(settingsPath().c_str())) {
        if (reason) *reason = file.reason();
        return false;
    }
    const std::string text = formatSettings(document);
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return fail(reason);
    if (!file.flush()) {
        if (reason) *reason = file.reason();
        return false;
    }
    if (previous == SettingsLoad::CORRUPT) {
        const std::string aside = moveAside(file.target());
        if (aside.empty() && errno != ENOENT) return fail(reason, "cannot move the unreadable file aside: ");
        if (!aside.empty())
            noteSettings("settings file " + file.target() + " holds no usable settings: moved aside to " + aside +
                         ", and the defaults serve");
    }
    if (!file.commit()) {
        if (reason) *reason = file.reason();
        return false;
    }
    return true;
}

SettingsUpdate updateSettings(const std::function<bool(SettingsDocument&)>& change, std::string* reason)
{
    SettingsLock lock;
    if (!lock.take(reason)) return SettingsUpdate::FAILED;
    SettingsDocument document;
    const SettingsLoad load = loadSettings(document, reason);
    if (load == SettingsLoad::UNREADABLE) return SettingsUpdate::UNREADABLE;
    if (!change(document)) return SettingsUpdate::WRITTEN;
    if (!saveSettings(document, load, reason)) return SettingsUpdate::FAILED;
    lock.written();
    return SettingsUpdate::WRITTEN;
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
