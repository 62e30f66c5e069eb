// The screensaver host's preview window ("/p <window>"): the program draws
// into a child window of its own over the host's client area.
#include "platform/HostWindow.h"

#include "platform/win32/Win32Window.h"

namespace {

HWND host = nullptr;
HWND adopted = nullptr;

HWND hostHandle(unsigned long id) { return reinterpret_cast<HWND>(uintptr_t(id)); }

}  // namespace

bool checkHostWindow(unsigned long& id, String& why)
{
    if (id == 0 || !IsWindow(hostHandle(id))) {
        why.assign("");
        why.appendFormat("window %d does not exist", int(id));
        return false;
    }
    return true;
}

// The preview draws into a child window of its own pixel format.
bool hostVisualCarriesGL(unsigned long, String&) { return true; }

NativeWindow* adoptHostWindow(unsigned long id)
{
    if (!registerWindowClass()) return nullptr;
    RECT client = {};
    GetClientRect(hostHandle(id), &client);
    HWND window = CreateWindowExA(0, windowClassName(), "Preview", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  0, 0, client.right, client.bottom, hostHandle(id), nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    if (!window) return nullptr;
    if (!applyPixelFormat(window)) {
        DestroyWindow(window);
        return nullptr;
    }
    host = hostHandle(id);
    adopted = window;
    return fromHwnd(window);
}

bool hostWindowGone() { return host && !IsWindow(host); }

bool hostWindowSize(unsigned long id, int& width, int& height)
{
    RECT client;
    if (!IsWindow(hostHandle(id)) || !GetClientRect(hostHandle(id), &client)) return false;
    width = client.right;
    height = client.bottom;
    // The child drawn into follows the host's client area.
    RECT own;
    if (adopted && host == hostHandle(id) && GetClientRect(adopted, &own) &&
        (own.right != width || own.bottom != height))
        MoveWindow(adopted, 0, 0, width, height, TRUE);
    return true;
}
