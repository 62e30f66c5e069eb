/*
 * Lists the modes of SDL's display 0 and switches the window between the desktop and a fullscreen
 * mode. A requested switch is stored first and carried out by apply, at once if a window is
 * attached, otherwise when attachWindow supplies one. The free functions below ask SDL directly
 * and share none of that state.
 */
#include "platform/Display.h"

#include "platform/SdlWindow.h"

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
    // A null mode asks for windowed display; wanted then keeps its old value, which apply ignores.
    fullscreenWanted = mode != nullptr;
    if (mode) wanted = *mode;
    // Without a window, true only means the request was stored; attachWindow reports how the
    // switch went.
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
    // The mode is set before going fullscreen, because SDL uses the window's stored mode for that
    // switch.
    SDL_DisplayMode sdlMode = {wanted.format, wanted.width, wanted.height, wanted.refreshRate, nullptr};
    return SDL_SetWindowDisplayMode(sdlWindow(window), &sdlMode) == 0 &&
           SDL_SetWindowFullscreen(sdlWindow(window), SDL_WINDOW_FULLSCREEN) == 0;
}

int displayRefreshRate(NativeWindow* window)
{
    SDL_DisplayMode mode;
    // SDL gives 0 for an unspecified rate, so the desktop's rate is tried next.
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
