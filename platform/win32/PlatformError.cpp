// The platform's last error on Windows: GetLastError's text.
#include "platform/PlatformError.h"

#include <windows.h>

bool takePlatformError(String& text)
{
    const DWORD error = GetLastError();
    if (error == 0) return false;
    char* message = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&message), 0, nullptr);
    if (text.getLength() != 0) text.append(",");
    if (length && message) {
        // The overlay draws line feeds only: the message's closing line break goes.
        DWORD end = length;
        while (end > 0 && (message[end - 1] == '\r' || message[end - 1] == '\n' || message[end - 1] == ' ')) end--;
        message[end] = 0;
        text.append(message);
    } else {
        text.appendFormat("Error %d", int(error));
    }
    // FormatMessageA allocated this buffer itself, so it goes back through LocalFree.
    if (message) LocalFree(message);
    SetLastError(0);
    return true;
}
