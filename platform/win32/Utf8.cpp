// UTF-8 to wide text and back, for the Windows API.
#include "platform/win32/Utf8.h"

#include <windows.h>

// Both conversions call the Windows function twice, first to measure and then to fill a string of
// that size. With -1 as the input length the count includes the terminator, so "abc" measures 4
// and is cut back to 3.
std::wstring widen(const char* utf8)
{
    if (!utf8 || !*utf8) return std::wstring();
    // This flag makes a malformed sequence measure 0 instead of being replaced.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

std::string narrow(const wchar_t* wide)
{
    if (!wide || !*wide) return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], length, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length - 1));
    return utf8;
}
