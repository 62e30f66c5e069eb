// Display modes on Linux, through SDL.
#include "platform/Display.h"

#include "platform/linux/SdlWindow.h"
#include "platform/linux/SdlX11.h"

#include <X11/Xatom.h>

namespace {

// Whether the mode is the one the desktop is in, so that no switch is needed.
bool isDesktopMode(const PlatformDisplayMode& mode)
{
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
    return mode.width == desktop.w && mode.height == desktop.h && mode.format == desktop.format &&
           (mode.refreshRate == 0 || desktop.refresh_rate == 0 || mode.refreshRate == desktop.refresh_rate);
}

// Marks a borderless window not yet shown that covers the mode as fullscreen
// for the window manager, which honours it when the window is mapped; false
// when that cannot be done here.
// SDL's own switch waits 100 ms after mapping for the window to move and
// change size, which a window already covering the screen never does.
bool markFullscreenBeforeShowing(SDL_Window* window, const PlatformDisplayMode& mode)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    const bool coversMode = x == 0 && y == 0 && width == mode.width && height == mode.height;
    Display* display = nullptr;
    Window xwindow = 0;
    if (!(flags & SDL_WINDOW_HIDDEN) || !(flags & SDL_WINDOW_BORDERLESS) || !coversMode ||
        !x11Window(window, display, xwindow))
        return false;
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen),
                    1);
    XFlush(display);
    return true;
}

}  // namespace

bool PlatformDisplay::getMode(int index, PlatformDisplayMode& mode)
{
    SDL_DisplayMode sdlMode;
    if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &sdlMode) != 0)
        return false;
    // A 4-byte XRGB desktop counts as 32 bits, as the settings expect.
    mode = {sdlMode.w, sdlMode.h, 8 * int(SDL_BYTESPERPIXEL(sdlMode.format)), sdlMode.refresh_rate,
            sdlMode.format};
    return true;
}

bool PlatformDisplay::changeMode(const PlatformDisplayMode* mode)
{
    fullscreenWanted = mode != nullptr;
    if (mode) wanted = *mode;
    return window ? apply() : true;
}

bool PlatformDisplay::attachWindow(NativeWindow* newWindow)
{
    window = newWindow;
    return apply();
}

bool PlatformDisplay::apply()
{
    if (!fullscreenWanted) return SDL_SetWindowFullscreen(sdlWindow(window), 0) == 0;
    if (isDesktopMode(wanted) && markFullscreenBeforeShowing(sdlWindow(window), wanted)) return true;
    SDL_DisplayMode sdlMode = {wanted.format, wanted.width, wanted.height, wanted.refreshRate, nullptr};
    return SDL_SetWindowDisplayMode(sdlWindow(window), &sdlMode) == 0 &&
           SDL_SetWindowFullscreen(sdlWindow(window), SDL_WINDOW_FULLSCREEN) == 0;
}

int displayRefreshRate(NativeWindow* window)
{
    SDL_DisplayMode mode;
    if (window && SDL_GetWindowDisplayMode(sdlWindow(window), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.refresh_rate;
    return 0;
}

bool desktopSize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}
