// The main window's Win32 window: class, procedure, geometry, mouse look.
#include "platform/NativeWindow.h"

#include <windowsx.h>

#include "platform/EventSink.h"
#include "platform/win32/Win32Window.h"

namespace {

bool mouseLook = false;
// The latest system key went to the sink: its character and release stay out
// of the system's menu handling too.
bool sysKeyKept = false;
// Re-centring follows every second move message (the one it causes lies at the centre).
bool recentreToggle = false;

// Screen coordinates, measured on the outer frame: a window from (100, 50) to (740, 530) has its
// centre at (420, 290).
POINT windowCentre(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

// The sink is asked on each message, so one that stops accepting events is bypassed at once
// although its pointer is still stored.
EventSink* sinkOf(HWND window)
{
    auto* sink = reinterpret_cast<EventSink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return sink && sink->acceptsEvents() ? sink : nullptr;
}

// Messages of the window itself; false for the default handling.
bool windowMessage(EventSink& sink, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        // Log-off or shut-down may end the program at any moment from here.
        sink.onSessionEnding();
        return false;  // the default answer lets the session end
    case WM_ENDSESSION:
        if (wParam) {
            sink.onSessionEnding();
            sink.onQuit();
        }
        return true;
    case WM_SIZE:
        sink.onSize(LOWORD(lParam), HIWORD(lParam));
        return true;
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        sink.onWindowPosChanged(position->x, position->y, position->cx, position->cy,
                                !(position->flags & SWP_NOSIZE));
        return true;
    }
    case WM_CLOSE:
        sink.onClose();
        return true;
    default:
        return false;
    }
}

// Keyboard and mouse; false for the default handling.
bool inputMessage(EventSink& sink, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        sink.onKeyDown(int(wParam));
        return true;
    case WM_KEYUP:
        sink.onKeyUp(int(wParam));
        return true;
    case WM_SYSKEYDOWN:
        // What the window does not keep (Alt+F4, F10, Alt+letter) opens the
        // keyboard menus or closes, as the system does.
        sysKeyKept = sink.onSysKeyDown(int(wParam), HIWORD(lParam));
        return sysKeyKept;
    case WM_SYSKEYUP:
        sink.onKeyUp(int(wParam));
        return sysKeyKept;
    case WM_SYSCHAR:
        return sysKeyKept;
    case WM_LBUTTONDOWN:
        sink.onLButtonDown();
        return true;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        sink.onOtherButtonDown();
        return true;
    case WM_MOUSEMOVE: {
        if (!mouseLook) return true;
        POINT cursor = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &cursor);
        const POINT centre = windowCentre(window);
        sink.onMouseMove(cursor.x - centre.x, cursor.y - centre.y);
        recentreToggle = !recentreToggle;
        if (recentreToggle) SetCursorPos(centre.x, centre.y);
        return true;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (message == WM_ERASEBKGND) return 1;  // the whole client area is drawn by GL
    if (EventSink* sink = sinkOf(window)) {
        if (windowMessage(*sink, message, wParam, lParam)) return 0;
        if (sink->acceptsInput() && inputMessage(*sink, window, message, wParam, lParam)) return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

const char* windowClassName() { return "ZorvaWindow"; }

bool registerWindowClass()
{
    // Set only on success, so a failed registration is tried again by the next caller.
    static bool registered = false;
    if (registered) return true;
    WNDCLASSA windowClass = {};
    // CS_OWNDC gives each window a device context of its own that keeps its pixel format; the GL
    // code calls GetDC repeatedly without releasing and relies on this.
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    if (!windowClass.hIcon) windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = windowClassName();
    registered = RegisterClassA(&windowClass) != 0;
    return registered;
}

void attachEventSink(HWND window, EventSink* sink)
{
    // The pump calls this for each message it dispatches, so the pointer is written only when it
    // differs.
    if (window && GetWindowLongPtrA(window, GWLP_USERDATA) != LONG_PTR(sink))
        SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(sink));
}

bool initVideoAndEvents() { return registerWindowClass(); }

NativeWindow* createMainGLWindow(const char* title, int left, int top, int right, int bottom, bool borderlessFullscreen)
{
    const DWORD style = (borderlessFullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    HWND window = CreateWindowExA(0, windowClassName(), title, style, left, top, right - left, bottom - top, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    if (!applyPixelFormat(window)) {
        // The pixel format's error stays the last one.
        const DWORD error = GetLastError();
        DestroyWindow(window);
        SetLastError(error);
        return nullptr;
    }
    return fromHwnd(window);
}

void showWindow(NativeWindow* window)
{
    ShowWindow(hwndOf(window), SW_SHOW);
    SetForegroundWindow(hwndOf(window));
    SetFocus(hwndOf(window));
}

void getOuterRect(NativeWindow* window, int& left, int& top, int& right, int& bottom)
{
    RECT rect = {};
    GetWindowRect(hwndOf(window), &rect);
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
}

// The client area, without frame and title; 0 by 0 if the window cannot be read.
void getDrawableSize(NativeWindow* window, int& width, int& height)
{
    RECT rect = {};
    GetClientRect(hwndOf(window), &rect);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
}

bool windowCanBeSeen(NativeWindow* window)
{
    // A minimised window still counts as visible to IsWindowVisible, hence the second test.
    return IsWindowVisible(hwndOf(window)) && !IsIconic(hwndOf(window));
}

void setMouseLook(bool on)
{
    // ShowCursor keeps a count, not a switch: a repeated call with the same value would unbalance
    // it and leave the cursor stuck hidden or shown.
    if (on == mouseLook) return;
    mouseLook = on;
    ShowCursor(on ? FALSE : TRUE);
    if (on) {
        HWND window = GetActiveWindow();
        if (window) {
            const POINT centre = windowCentre(window);
            SetCursorPos(centre.x, centre.y);
        }
    }
}
