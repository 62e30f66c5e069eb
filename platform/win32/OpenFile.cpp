// Opening a file by its UTF-8 path on Windows, through the wide API.
#include "platform/OpenFile.h"

#include "platform/win32/Utf8.h"

FILE* openFile(const char* path, const char* mode)
{
    if (!path || !mode) return nullptr;
    const std::wstring widePath = widen(path), wideMode = widen(mode);
    if (widePath.empty() || wideMode.empty()) return nullptr;
    return _wfopen(widePath.c_str(), wideMode.c_str());
}
