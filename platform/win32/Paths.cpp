// The program's, the desktop's and the user's folders on Windows.
#include "platform/Paths.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/PathJoin.h"
#include "platform/win32/Utf8.h"

namespace {

bool isFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    // The invalid value has all bits set, the directory bit too, so a missing path has to be ruled
    // out before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A path from the system as UTF-8; false for none.
bool assignPath(const wchar_t* path, String& directory)
{
    const std::string utf8 = narrow(path);
    if (utf8.empty()) return false;
    directory.assign(utf8.c_str());
    return true;
}

// A special folder, made when create and missing.
bool specialFolder(int csidl, bool create, String& directory)
{
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl | (create ? CSIDL_FLAG_CREATE : 0), nullptr, SHGFP_TYPE_CURRENT, path)))
        return false;
    // FAILED lets every success code through, so without create the folder is looked for on disk
    // before its path is accepted.
    return (create || isFolder(path)) && assignPath(path, directory);
}

}  // namespace

bool executableDirectory(String& directory)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path too long for the buffer is cut off and reported as MAX_PATH, so that length counts as
    // failure.
    if (length == 0 || length >= MAX_PATH) return false;
    // Ends at the last separator: "C:\Games\a.exe" is cut at index 8 to "C:\Games", while
    // "C:\a.exe" has its separator at index 2 and is cut at 3.
    wchar_t* slash = nullptr;
    for (wchar_t* c = path; *c; c++)
        if (*c == L'\\' || *c == L'/') slash = c;
    if (!slash) return false;
    // A drive root keeps its backslash: "C:\".
    slash[slash == path + 2 ? 1 : 0] = 0;
    return assignPath(path, directory);
}

// The data files lie beside the program.
void chooseDataDirectory(const char* executableDirectory, String& directory) { directory.assign(executableDirectory); }

bool dataDirectory(String& directory) { return executableDirectory(directory); }

// Offers the program's folder as the single candidate and reports it found without looking on
// disk.
void searchDataDirectories(const char* executableDirectory, DataSearch& search)
{
    search.folders[0].assign(executableDirectory);
    search.count = 1;
    search.found = true;
}

// Tries the desktop, then the pictures, then the profile folder and stops at the first that
// exists; onDesktop is true for the first alone.
bool screenshotDirectory(String& directory, bool& onDesktop)
{
    onDesktop = specialFolder(CSIDL_DESKTOPDIRECTORY, false, directory);
    return onDesktop || specialFolder(CSIDL_MYPICTURES, false, directory) ||
           specialFolder(CSIDL_PROFILE, false, directory);
}

// Makes the application data folder if needed but only names the subfolder in it; userFilePath
// creates that one.
bool userDataDirectory(String& directory)
{
    String appData;
    if (!specialFolder(CSIDL_APPDATA, true, appData)) return false;
    directory = joinPath(appData.getText(), "Zorva");
    return true;
}

bool userFilePath(const char* name, String& path)
{
    // The test of name[0] keeps an empty name from being read past its terminator.
    const bool absolute = name[0] == '\\' || name[0] == '/' || (name[0] && name[1] == ':');
    if (absolute) {
        path.assign(name);
        return true;
    }
    String directory;
    if (!userDataDirectory(directory)) return false;
    const std::wstring folder = widen(directory.getText());
    // A folder left by an earlier call is no failure.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    path = joinPath(directory.getText(), name);
    return true;
}
