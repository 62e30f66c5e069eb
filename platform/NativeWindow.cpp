/*
 * Starts SDL video and wraps its windows as NativeWindow for creation, geometry and mouse look.
 * Callers give and receive outer rectangles, while SDL positions and sizes the area inside the
 * borders, so the code converts both ways. Video must be started before a window is made.
 */
#include "platform/NativeWindow.h"

#include "platform/SdlWindow.h"

#include <cstring>

#include "platform/SessionEnd.h"

bool initVideo()
{
    // A screensaver keeps its mode when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Termination signals are watched here (watchSessionEnd), not by SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // SDL falls back to an invisible display when there is none; only an
    // explicit choice of driver may run there.
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two drivers show nothing; they are accepted only if SDL_VIDEODRIVER is set and not
    // empty.
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (invisible && !(chosen && *chosen)) {
        // The subsystems are released before the error is set, so the message is the last one SDL
        // records.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("no display");
        return false;
    }
    watchSessionEnd();
    return true;
}

NativeWindow* createAppWindow(const char* title, int left, int top, int right, int bottom, bool popup)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= popup ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title, left, top, right - left, bottom - top, flags);
    if (!window) return nullptr;
    int borderTop = 0, borderLeft = 0, borderBottom = 0, borderRight = 0;
    // Borders are known only after creation, so the window is then moved and shrunk to fit. For
    // (100, 100)-(740, 580) with a top border of 30 and 5 on the other sides, the inside starts at
    // (105, 130) and measures 630 x 445.
    if (!popup && SDL_GetWindowBordersSize(window, &borderTop, &borderLeft, &borderBottom, &borderRight) == 0) {
        SDL_SetWindowPosition(window, left + borderLeft, top + borderTop);
        SDL_SetWindowSize(window, right - left - borderLeft - borderRight, bottom - top - borderTop - borderBottom);
    }
    return fromSdl(window);
}

void showWindow(NativeWindow* window)
{
    SDL_ShowWindow(sdlWindow(window));
    SDL_RaiseWindow(sdlWindow(window));
}

void getOuterRect(NativeWindow* native, int& left, int& top, int& right, int& bottom)
{
    SDL_Window* window = sdlWindow(native);
    int x, y, w, h;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // Borders start at 0, so if SDL cannot report them the result is the inner rectangle.
    int borderTop = 0, borderLeft = 0, borderBottom = 0, borderRight = 0;
    SDL_GetWindowBordersSize(window, &borderTop, &borderLeft, &borderBottom, &borderRight);
    left = x - borderLeft;
    top = y - borderTop;
    right = x + w + borderRight;
    bottom = y + h + borderBottom;
}

void getDrawableSize(NativeWindow* window, int& width, int& height)
{
    SDL_GL_GetDrawableSize(sdlWindow(window), &width, &height);
}

void setMouseLook(bool on)
{
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}
