#pragma once
// The X11 display and window behind an SDL window, for the platform's own
// X11 calls (frames, message-box owners).
#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

// False when the window is not an X11 one.
inline bool x11Window(SDL_Window* window, Display*& display, Window& xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}
