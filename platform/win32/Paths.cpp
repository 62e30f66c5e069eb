#include "platform/Paths.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/PathJoin.h"
#include "platform/win32/Utf8.h"

namespace {

bool isFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A special folder that exists, as UTF-8.
bool specialFolder(int csidl, String& directory)
{
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) || !isFolder(path))
        return false;
    const std::string utf8 = narrow(path);
    if (utf8.empty()) return false;
    directory.assign(utf8.c_str());
    return true;
}

}  // namespace

bool executableDirectory(String& directory)
{
    // Long paths: the buffer grows until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()))) >= path.size()) {
        if (path.size() >= 32768) return false;
        path.resize(path.size() * 2);
    }
    if (length == 0) return false;
    path.resize(length);
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    // A drive root keeps its backslash: "C:\".
    path.resize(slash == 2 ? 3 : slash);
    const std::string utf8 = narrow(path.c_str());
    if (utf8.empty()) return false;
    directory.assign(utf8.c_str());
    return true;
}

// The data files lie beside the program.
void chooseDataDirectory(const char* executableDirectory, String& directory) { directory.assign(executableDirectory); }

bool dataDirectory(String& directory) { return executableDirectory(directory); }

bool screenshotDirectory(String& directory, bool& onDesktop)
{
    onDesktop = specialFolder(CSIDL_DESKTOPDIRECTORY, directory);
    return onDesktop || specialFolder(CSIDL_MYPICTURES, directory) || specialFolder(CSIDL_PROFILE, directory);
}

bool userDataDirectory(String& directory)
{
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return false;
    const std::string utf8 = narrow(path);
    if (utf8.empty()) return false;
    directory = joinPath(utf8.c_str(), "Zorva");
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
    const std::wstring folder = widen(directory.getText());
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    path = joinPath(directory.getText(), name);
    return true;
}
