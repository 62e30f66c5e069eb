#pragma once
// The Win32 window behind a NativeWindow handle, for the Windows platform
// and the Windows views; the layers above hold the handle only.
#include <windows.h>

#include "platform/NativeWindow.h"

class EventSink;

inline HWND hwndOf(NativeWindow* window) { return reinterpret_cast<HWND>(window); }
inline NativeWindow* fromHwnd(HWND window) { return reinterpret_cast<NativeWindow*>(window); }

// The class of every window made here: own device context, arrow cursor,
// messages to the platform's window procedure.
const char* windowClassName();
bool registerWindowClass();

// The sink that takes the window's messages (null: the default handling only).
void attachEventSink(HWND window, EventSink* sink);

// Sets the pixel format asked for by setGLPixelFormat on the window's device context.
bool applyPixelFormat(HWND window);

// The message a close request is posted as when its window no longer exists
// or was never made (to the thread, the window or null in wParam).
const UINT CLOSE_REQUEST_MESSAGE = WM_APP + 1;
