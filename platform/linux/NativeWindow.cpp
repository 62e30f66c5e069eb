// The main window's SDL window on Linux: creation, geometry, mouse look.
#include "platform/NativeWindow.h"

#include "platform/linux/SdlWindow.h"

#include <unistd.h>

#include <cstring>

#include "platform/linux/AbsolutePointer.h"
#include "platform/linux/SdlVideo.h"
#include "platform/linux/SdlX11.h"
#include "platform/linux/SessionEnd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct Frame {
    long left, right, top, bottom;
};

// The frame the window manager gives the window (_NET_FRAME_EXTENTS); false when it has said nothing.
bool readFrame(Display* display, Window xwindow, Frame& frame)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    bool found = XGetWindowProperty(display, xwindow, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                    &after, &data) == Success &&
                 type == XA_CARDINAL && format == 32 && count == 4;
    if (found) {
        const long* values = reinterpret_cast<const long*>(data);
        frame = {values[0], values[1], values[2], values[3]};
    }
    if (data) XFree(data);
    return found;
}

// Whether the running window manager answers _NET_REQUEST_FRAME_EXTENTS.
bool managerTellsFrames(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; i++) found = atoms[i] == request;
    }
    if (data) XFree(data);
    return found;
}

// The frame a window not yet mapped will get: asked of the window manager,
// which answers in a moment. No frame without a window manager that says.
Frame expectedFrame(SDL_Window* window)
{
    Frame frame = {0, 0, 0, 0};
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow) || !managerTellsFrames(display)) return frame;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    for (int wait = 0; wait < 100; wait++) {
        XSync(display, False);
        if (readFrame(display, xwindow, frame)) break;
        usleep(10000);
    }
    return frame;
}

// The frame around a window as it is now.
Frame currentFrame(SDL_Window* window)
{
    Frame frame = {0, 0, 0, 0};
    Display* display = nullptr;
    Window xwindow = 0;
    if (x11Window(window, display, xwindow)) {
        readFrame(display, xwindow, frame);
        return frame;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) frame = {left, right, top, bottom};
    return frame;
}

}  // namespace

bool initVideoAndEvents()
{
    // A screensaver keeps its mode when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Termination signals are watched here (watchSessionEnd), not by SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!startSdlVideo(SDL_INIT_EVENTS)) return false;
    // SDL falls back to an invisible display when there is none; only an
    // explicit choice of driver may run there.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (invisible && !(chosen && *chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noteNoDisplay();
        return false;
    }
    watchSessionEnd();
    installPointerFilter();
    return true;
}

NativeWindow* createMainGLWindow(const char* title, int left, int top, int right, int bottom, bool borderlessFullscreen)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= borderlessFullscreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        makeSdlWindow([&] { return SDL_CreateWindow(title, left, top, right - left, bottom - top, flags); });
    if (!window) return nullptr;
    if (!borderlessFullscreen) {
        // The window manager puts the frame where the window was asked to
        // be; the client area is what the frame leaves of the rectangle.
        Frame frame = expectedFrame(window);
        int width = right - left - int(frame.left + frame.right);
        int height = bottom - top - int(frame.top + frame.bottom);
        if ((frame.left || frame.right || frame.top || frame.bottom) && width > 0 && height > 0)
            SDL_SetWindowSize(window, width, height);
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
    Frame frame = currentFrame(window);
    left = x - int(frame.left);
    top = y - int(frame.top);
    right = x + w + int(frame.right);
    bottom = y + h + int(frame.bottom);
}

void getDrawableSize(NativeWindow* window, int& width, int& height)
{
    SDL_GL_GetDrawableSize(sdlWindow(window), &width, &height);
}

bool windowCanBeSeen(NativeWindow* window)
{
    return (SDL_GetWindowFlags(sdlWindow(window)) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void setMouseLook(bool on)
{
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    followAbsolutePointers(on);
}
