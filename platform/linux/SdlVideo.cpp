// Starting SDL's video on the display the environment names.
#include "platform/linux/SdlVideo.h"

#include "platform/linux/SdlX11.h"

#include <GL/glx.h>

#include "platform/linux/X11ErrorTrap.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// libwayland connects through WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY, or
// a socket in XDG_RUNTIME_DIR; without any of them it cannot, and says so on
// standard error when asked to.
bool waylandReachable()
{
    const char* display = environment("WAYLAND_DISPLAY");
    const char* runtime = environment("XDG_RUNTIME_DIR");
    return environment("WAYLAND_SOCKET") || (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

// Every video driver SDL has but Wayland, in SDL's order.
std::string driversWithoutWayland()
{
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::strcmp(name, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ",";
        drivers += name;
    }
    return drivers;
}

// Whether the X server SDL uses has GLX; true when that cannot be asked.
bool serverHasGLX()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return true;
    int errorBase = 0, eventBase = 0;
    const bool has = glXQueryExtension(display, &errorBase, &eventBase);
    XCloseDisplay(display);
    return has;
}

}  // namespace

int screenOfDisplayName(const char* name)
{
    const char* colon = name ? std::strrchr(name, ':') : nullptr;
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    if (!dot || dot[1] < '0' || dot[1] > '9') return 0;
    return std::atoi(dot + 1);
}

bool startSdlVideo(unsigned subsystems)
{
    if (!environment("SDL_VIDEODRIVER") && !waylandReachable())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driversWithoutWayland().c_str());
    // SDL lists every screen of an X server and puts new windows, and GL
    // contexts for foreign ones, on the first display it lists, which is
    // screen 0's when the display's own screen has no primary output. Told
    // not to use XRandR, it lists the display's own screen only.
    if (screenOfDisplayName(environment("DISPLAY")) != 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | subsystems) == 0) return true;
    const std::string reason = SDL_GetError();
    noteNoDisplay();
    if (!reason.empty()) SDL_SetError("%s (%s)", SDL_GetError(), reason.c_str());
    return false;
}

void noteNoDisplay()
{
    const char* x11 = environment("DISPLAY");
    const char* wayland = environment("WAYLAND_DISPLAY");
    if (x11 && wayland)
        SDL_SetError("neither the X display \"%s\" nor the Wayland display \"%s\" answers", x11, wayland);
    else if (x11)
        SDL_SetError("the X display \"%s\" does not answer", x11);
    else if (wayland)
        SDL_SetError("the Wayland display \"%s\" does not answer", wayland);
    else
        SDL_SetError("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
}

SDL_Window* makeSdlWindow(const std::function<SDL_Window*()>& make)
{
    X11ErrorTrap trap;
    SDL_Window* window = make();
    Display* display = nullptr;
    Window xwindow = 0;
    if (x11Window(window, display, xwindow) && trap.caught(display)) SDL_SetError("%s", trap.firstError().c_str());
    if (!window && !serverHasGLX()) SDL_SetError("the X server has no OpenGL (GLX) support");
    return window;
}
