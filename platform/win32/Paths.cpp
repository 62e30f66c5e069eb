#include "platform/Paths.h"

#include <windows.h>
#include <shlobj.h>

bool executableDirectory(String& directory)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) return false;
    char* slash = nullptr;
    for (char* c = path; *c; c++)
        if (*c == '\\' || *c == '/') slash = c;
    if (!slash) return false;
    // A drive root keeps its backslash: "C:\".
    slash[slash == path + 2 ? 1 : 0] = 0;
    directory.assign(path);
    return true;
}

// The data files lie beside the program.
void chooseDataDirectory(const char* executableDirectory, String& directory) { directory.assign(executableDirectory); }

bool dataDirectory(String& directory) { return executableDirectory(directory); }

void searchDataDirectories(const char* executableDirectory, DataSearch& search)
{
    search.folders[0].assign(executableDirectory);
    search.count = 1;
    search.found = true;
}

bool desktopDirectory(String& directory)
{
    char path[MAX_PATH];
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE)) return false;
    directory.assign(path);
    return true;
}

bool userDataDirectory(String& directory)
{
    char path[MAX_PATH];
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA, TRUE)) return false;
    directory.assign(path);
    directory.append("\\Zorva");
    return true;
}

bool userFilePath(const char* name, String& path)
{
    const bool absolute = name[0] == '\\' || name[0] == '/' || (name[0] && name[1] == ':');
    if (absolute) {
        path.assign(name);
        return true;
    }
    String directory;
    if (!userDataDirectory(directory)) return false;
    if (!CreateDirectoryA(directory.getText(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    path.assign(directory);
    path.append("\\");
    path.append(name);
    return true;
}
