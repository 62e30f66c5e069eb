// The program's, the desktop's and the user's folders on Linux.
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/OpenFile.h"
#include "platform/PathJoin.h"

namespace {

// Works out the folders the program reads from and writes to, using its own path, the environment
// and the desktop's settings. dataDirectory feeds the result of executableDirectory to
// chooseDataDirectory, which picks the program's folder or the installed share folder.
// screenshotDirectory has parseDesktopDir look for the desktop folder and falls back on the home
// folder, while userFilePath places a name under userDataDirectory and creates that folder when
// needed.
bool isDirectory(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads a small text file whole; false when it cannot be read.
bool readSmallFile(const char* path, String& text)
{
    FILE* file = openFile(path, "rb");
    if (!file) return false;
    char buffer[1024];
    size_t n;
    // One byte of the buffer is kept free for the terminator that append needs.
    while ((n = std::fread(buffer, 1, sizeof(buffer) - 1, file)) > 0) {
        buffer[n] = 0;
        text.append(buffer);
    }
    std::fclose(file);
    return true;
}

// Makes the directory and those above it that are missing.
bool makeDirectories(const std::string& path)
{
    // The search starts at 1 to pass the leading slash: "/home/a/b" is tried as "/home", "/home/a"
    // and then whole, when no slash is left and substr takes everything.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        // EEXIST is let through because another process may make the directory between the check
        // and mkdir; the final isDirectory still catches a plain file of that name.
        if (!part.empty() && !isDirectory(part.c_str()) && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos) return isDirectory(path.c_str());
    }
}

}  // namespace

bool executableDirectory(String& directory)
{
    char path[4096];
    // readlink writes no terminator, so one byte is kept back for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return false;
    path[n] = 0;
    char* slash = std::strrchr(path, '/');
    if (!slash) return false;
    // "/usr/bin/x" becomes "/usr/bin", but for "/x" the slash itself is kept, giving "/" and not
    // an empty path.
    slash[slash == path ? 1 : 0] = 0;
    directory.assign(path);
    return true;
}

void chooseDataDirectory(const char* executableDirectory, String& directory)
{
    std::string beside = std::string(executableDirectory) + "/Textures";
    std::string installed = std::string(executableDirectory) + "/../share/zorva-chess";
    // The installed folder is used only when it exists and there is no Textures beside the
    // program. With neither, the program's folder is still returned.
    bool useInstalled = !isDirectory(beside.c_str()) && isDirectory(installed.c_str());
    directory.assign(useInstalled ? installed.c_str() : executableDirectory);
}

void searchDataDirectories(const char* executableDirectory, DataSearch& search)
{
    std::string beside = std::string(executableDirectory) + "/Textures";
    std::string installed = std::string(executableDirectory) + "/../share/zorva-chess";
    search.folders[0].assign(executableDirectory);
    search.folders[1].assign(installed.c_str());
    search.count = 2;
    // The first place counts as found by its Textures folder, though the folder listed for it is
    // the program's own.
    search.found = isDirectory(beside.c_str()) || isDirectory(installed.c_str());
}

bool dataDirectory(String& directory)
{
    String executable;
    if (!executableDirectory(executable)) return false;
    chooseDataDirectory(executable.getText(), directory);
    return true;
}

bool parseDesktopDir(const char* userDirs, const char* home, String& directory)
{
    static const std::string key = "XDG_DESKTOP_DIR=\"";
    std::istringstream lines(userDirs ? userDirs : "");
    std::string line;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        // Leading blanks are allowed, and a line commented out with # does not match the key.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        size_t value = start + key.size();
        size_t close = line.find('"', value);
        if (close == std::string::npos) continue;
        std::string path = line.substr(value, close - value);
        // With home "/home/u", "$HOME/Desk" becomes "/home/u/Desk". "$HOMES/Desk" is not expanded
        // and is then refused, as it does not start with a slash.
        if (path.compare(0, 5, "$HOME") == 0 && (path.size() == 5 || path[5] == '/'))
            path = home + path.substr(5);
        if (path.empty() || path[0] != '/') return false;
        directory.assign(path.c_str());
        return true;
    }
    return false;
}

bool screenshotDirectory(String& directory, bool& onDesktop)
{
    onDesktop = false;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return false;

    String config;
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    if (xdgConfig && *xdgConfig) {
        config.assign(xdgConfig);
    } else {
        config.assign(home);
        config.append("/.config");
    }
    config.append("/user-dirs.dirs");
    String userDirs;
    if (readSmallFile(config.getText(), userDirs) && parseDesktopDir(userDirs.getText(), home, directory)) {
        onDesktop = true;
        return true;
    }

    String desktop;
    desktop.assign(home);
    desktop.append("/Desktop");
    // Without a usable entry, Desktop under the home folder serves if it exists, otherwise the
    // home folder itself; onDesktop tells the caller which.
    onDesktop = isDirectory(desktop.getText());
    directory.assign(onDesktop ? desktop.getText() : home);
    return true;
}

bool userDataDirectory(String& directory)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (dataHome && dataHome[0] == '/') {
        directory.assign(dataHome);
    } else if (home && *home) {
        directory.assign(home);
        directory.append("/.local/share");
    } else {
        return false;
    }
    directory.append("/Zorva");
    return true;
}

bool userFilePath(const char* name, String& path)
{
    // An absolute name is used as it stands, and no directory is made for it.
    if (name[0] == '/') {
        path.assign(name);
        return true;
    }
    String directory;
    // Only the data folder and its parents are made, not folders named inside the file name.
    if (!userDataDirectory(directory) || !makeDirectories(directory.getText())) return false;
    path = joinPath(directory.getText(), name);
    return true;
}
