// Message boxes on Windows: MessageBoxW.
#include "platform/MessageBox.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/Utf8.h"

namespace {

bool offScreen = false;
HWND owner = nullptr;

}  // namespace

void keepMessagesOffScreen() { offScreen = true; }

void ownMessagesBy(unsigned long window) { owner = reinterpret_cast<HWND>(uintptr_t(window)); }

void showMessageBox(const char* caption, const char* text, MessageIcon icon)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (offScreen) return;
    HWND parent = owner && IsWindow(owner) ? owner : GetActiveWindow();
    // Wide: the text may name a path outside the code page.
    MessageBoxW(parent, widen(text).c_str(), widen(caption).c_str(),
                icon == MESSAGE_ERROR ? MB_ICONERROR : MB_ICONINFORMATION);
}
