// Message boxes on Linux, their text also on standard error.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/linux/SdlX11.h"
#include "platform/linux/X11MessageBox.h"

namespace {

bool offScreen = false;

// The X window of the window that has the keyboard focus; 0 for none.
unsigned long focusedX11Window()
{
    Display* display = nullptr;
    Window window = 0;
    if (x11Window(SDL_GetKeyboardFocus(), display, window)) return window;
    return 0;
}

}  // namespace

void keepMessagesOffScreen()
{
    offScreen = true;
}

void ownMessagesBy(unsigned long) {}

// SDL's X11 box draws no icon, so on X11 the box is drawn here; SDL's box
// is left for the displays Xlib cannot open.
void showMessageBox(const char* caption, const char* text, MessageIcon icon)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (offScreen) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool x11 = display && *display;
    if (!x11 && (!wayland || !*wayland)) return;
    if (x11 && showX11MessageBox(caption, text, icon, focusedX11Window())) return;
    Uint32 flags = icon == MESSAGE_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption, text, SDL_GetKeyboardFocus());
}
