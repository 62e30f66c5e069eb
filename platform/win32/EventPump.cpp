// The event queue on Windows: PeekMessage and dispatching.
#include "platform/EventPump.h"

#include "platform/EventSink.h"
#include "platform/win32/Win32Window.h"

bool eventWaiting()
{
    MSG message;
    return PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

bool waitForEvent(double seconds)
{
    const DWORD milliseconds = seconds <= 0 ? 0 : seconds > 1 ? 1000 : DWORD(seconds * 1000 + 0.5);
    return MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT) == WAIT_OBJECT_0;
}

bool pumpEvent(EventSink* sink)
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (sink && !sink->acceptsEvents()) sink = nullptr;
    HWND window = sink ? hwndOf(sink->eventWindow()) : nullptr;
    if (message.message == WM_QUIT) {
        // The session ends the program: no restart follows.
        if (sink) sink->onQuit();
        return true;
    }
    if (message.message == CLOSE_REQUEST_MESSAGE && !message.hwnd) {
        // Posted for a window since destroyed, or for a sink that never had one.
        if (sink && HWND(message.wParam) == window) sink->onClose();
        return true;
    }
    attachEventSink(window, sink);
    // The interface's views see the message first (dialog keys, menu commands).
    if (sink && sink->acceptsInput() && sink->onNativeEvent(&message)) return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

void postCloseRequest(NativeWindow* window)
{
    HWND target = hwndOf(window);
    if (target && IsWindow(target) && PostMessageA(target, WM_CLOSE, 0, 0)) return;
    // A window its host destroyed still closes through the pump.
    PostThreadMessageA(GetCurrentThreadId(), CLOSE_REQUEST_MESSAGE, WPARAM(target), 0);
}
