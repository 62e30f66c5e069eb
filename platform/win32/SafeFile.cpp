// SafeFile on Windows: a temporary file, flushed and renamed over the target.
#include "platform/SafeFile.h"

#include "platform/win32/Utf8.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

// The system's text for an error code, without its line end.
std::string errorText(DWORD code)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = text ? narrow(text) : "error " + std::to_string(code);
    LocalFree(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.pop_back();
    return said;
}

size_t folderLength(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// Temporaries are the file's name (at most 200 characters of it) behind a
// dot, then a dot and six letters or digits.
std::wstring temporaryPrefix(const std::wstring& name) { return L"." + name.substr(0, 200) + L"."; }

// A live writer holds its temporary open without letting others delete it,
// so one that can be deleted was left by a writer that died.
void removeStaleTemporaries(const std::wstring& folder, const std::wstring& prefix)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool pattern = !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
        for (size_t i = prefix.size(); i < name.size(); i++) pattern = pattern && name[i] < 128 && std::iswalnum(name[i]);
        if (pattern) DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new temporary beside the file, held so that no one else can delete it.
HANDLE createTemporary(const std::wstring& folder, const std::wstring& prefix, std::wstring& name)
{
    static unsigned long long made = 0;
    unsigned long long seed = GetTickCount64() ^ (unsigned long long)GetCurrentProcessId() << 32 ^ ++made << 48;
    for (int attempt = 0; attempt < 1000; attempt++) {
        wchar_t suffix[7];
        for (int i = 0; i < 6; i++) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            suffix[i] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"[(seed >> 33) % 62];
        }
        suffix[6] = 0;
        name = folder + prefix + suffix;
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// The path in full, as a rename through an open file needs it.
std::wstring fullPath(const std::wstring& path)
{
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(path.c_str(), 32768, full, nullptr);
    if (length == 0 || length >= 32768) return path;
    const std::wstring whole(full, length);
    return whole.size() > 2 && whole[1] == L':' ? L"\\\\?\\" + whole : whole;
}

HANDLE handleOf(FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

// Renames the open file over target, or marks it to go when it is closed.
bool renameOpenFile(HANDLE handle, const std::wstring& target)
{
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    FILE_RENAME_INFO* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
    return SetFileInformationByHandle(handle, FileRenameInfo, rename, DWORD(buffer.size())) != 0;
}

void deleteOnClose(HANDLE handle)
{
    FILE_DISPOSITION_INFO disposition = {TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

bool SafeFile::fail()
{
    why = errorText(GetLastError());
    return false;
}

bool SafeFile::open(const char* name)
{
    commit(false);
    why.clear();
    std::wstring wide = name ? widen(name) : std::wstring();
    if (wide.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return fail();
    }
    // What is there already: a device or a pipe is written in place, a
    // file's links are followed.
    const HANDLE existing = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    DWORD attributes = 0;
    if (existing != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information;
        const bool disk = GetFileType(existing) == FILE_TYPE_DISK;
        if (disk && GetFileInformationByHandle(existing, &information)) attributes = information.dwFileAttributes;
        wchar_t final[32768];
        const DWORD length = disk ? GetFinalPathNameByHandleW(existing, final, 32768, FILE_NAME_NORMALIZED) : 0;
        CloseHandle(existing);
        if (!disk || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            path = name;
            file = _wfopen(wide.c_str(), L"wb");
            if (file) return true;
            why = std::strerror(errno);
            return false;
        }
        if (length > 0 && length < 32768) wide.assign(final, length);
    }
    if (wide.compare(0, 4, L"\\\\?\\") != 0) wide = fullPath(wide);
    path = narrow(wide.c_str());
    const size_t folder = folderLength(wide);
    const std::wstring prefix = temporaryPrefix(wide.substr(folder));
    removeStaleTemporaries(wide.substr(0, folder), prefix);
    std::wstring temporaryName;
    const HANDLE handle = createTemporary(wide.substr(0, folder), prefix, temporaryName);
    if (handle == INVALID_HANDLE_VALUE) return fail();
    if (attributes) {
        // The old file's own marks (hidden, system and the like) stay.
        FILE_BASIC_INFO basic = {};
        basic.FileAttributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (basic.FileAttributes) SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    file = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (file) {
        temporary = narrow(temporaryName.c_str());
        return true;
    }
    why = std::strerror(errno);
    deleteOnClose(handle);
    if (fd < 0) CloseHandle(handle);
    else _close(fd);
    return false;
}

bool SafeFile::flush()
{
    if (!file) return false;
    if (std::fflush(file) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return temporary.empty() || FlushFileBuffers(handleOf(file)) || fail();
}

bool SafeFile::commit(bool written)
{
    if (!file) return false;
    // Renamed through the open file, so that it is held until then.
    bool ok = written && flush();
    if (ok && !temporary.empty() && !renameOpenFile(handleOf(file), widen(path.c_str()))) ok = fail();
    if (!ok && !temporary.empty()) deleteOnClose(handleOf(file));
    if (std::fclose(file) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    file = nullptr;
    temporary.clear();
    return ok;
}
