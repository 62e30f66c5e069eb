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

bool desktopDirectory(String& directory)
{
    char path[MAX_PATH];
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE)) return false;
    directory.assign(path);
    return true;
}
