/*
 * Checks, adopts and measures an X window that belongs to another program. Checks and size queries
 * use a private X connection, while adoption goes through SDL, whose window then draws into the
 * host's. Xlib's error handler is process-wide, so the code swaps it briefly for queries and
 * replaces it lastingly on adoption; from then on an error showing that the adopted window is
 * missing sets the flag hostWindowGone returns.
 */
#include "platform/HostWindow.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "platform/SdlWindow.h"

namespace {

// The connection used to look at host windows, opened once.
Display* hostDisplay()
{
    // Opened on first use and kept; a failed open is not retried, so callers must handle null.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

int failedRequests = 0;
unsigned long adoptedWindow = 0;
bool adoptedWindowGone = false;
int (*otherErrors)(Display*, XErrorEvent*) = nullptr;

// Swallows only bad-window and bad-drawable errors that name the adopted window. Everything else
// goes to the handler that was installed before, which by default ends the program.
int noteHostErrors(Display* display, XErrorEvent* error)
{
    bool aboutHost = error->resourceid == adoptedWindow &&
                     (error->error_code == BadDrawable || error->error_code == BadWindow);
    if (aboutHost) {
        adoptedWindowGone = true;
        return 0;
    }
    return otherErrors ? otherErrors(display, error) : 0;
}

int countError(Display*, XErrorEvent*)
{
    failedRequests++;
    return 0;
}

// Reads the window's attributes without Xlib ending the program for a bad id.
bool windowAttributes(Display* display, Window window, XWindowAttributes& attributes)
{
    // X errors arrive late: this sync delivers those of earlier requests to the old handler, and
    // the one after the query brings in its own errors before that handler returns.
    XSync(display, False);
    failedRequests = 0;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(countError);
    Status status = XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return status != 0 && failedRequests == 0;
}

void describe(String& why, const char* before, unsigned long id, const char* after)
{
    why.assign(before);
    why.appendFormat("0x%x", unsigned(id));
    why.append(after);
}

}  // namespace

bool checkHostWindow(unsigned long& id, String& why)
{
    Display* display = hostDisplay();
    if (!display) {
        why.assign("cannot open the X display");
        return false;
    }
    // Id 0 stands for the root window; the caller's variable receives the real id.
    if (id == 0) id = DefaultRootWindow(display);

    XWindowAttributes attributes;
    if (!windowAttributes(display, Window(id), attributes)) {
        describe(why, "window ", id, " does not exist");
        return false;
    }
    if (attributes.c_class == InputOnly) {
        describe(why, "window ", id, " is input-only and cannot be drawn into");
        return false;
    }
    int errorBase, eventBase;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        why.assign("the X server has no OpenGL (GLX) support");
        return false;
    }
    // The window's visual is looked up by id and screen to learn what GLX can do with it.
    XVisualInfo pattern = {};
    pattern.visualid = XVisualIDFromVisual(attributes.visual);
    pattern.screen = XScreenNumberOfScreen(attributes.screen);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &pattern, &count);
    // These stay 0 when no visual is found, so the window is then refused.
    int useGL = 0, rgba = 0, depth = 0;
    if (visual) {
        glXGetConfig(display, visual, GLX_USE_GL, &useGL);
        glXGetConfig(display, visual, GLX_RGBA, &rgba);
        glXGetConfig(display, visual, GLX_DEPTH_SIZE, &depth);
        XFree(visual);
    }
    if (!useGL || !rgba || depth == 0) {
        describe(why, "the visual of window ", id,
                 " cannot carry an OpenGL context with a depth buffer"
                 " (XScreenSaver: list the hack as \"GL:\")");
        return false;
    }
    return true;
}

NativeWindow* adoptHostWindow(unsigned long id)
{
    // A legacy context is made for the window's own visual.
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<void*>(uintptr_t(id)));
    // The previous handler is saved on the first adoption only; saving again would store
    // noteHostErrors as its own fallback and make it call itself endlessly.
    if (window && adoptedWindow == 0) otherErrors = XSetErrorHandler(noteHostErrors);
    if (window) adoptedWindow = id;
    return fromSdl(window);
}

// Turns true only once an X error about the window has been handled, and never goes back.
bool hostWindowGone()
{
    return adoptedWindowGone;
}

bool hostWindowSize(unsigned long id, int& width, int& height)
{
    Display* display = hostDisplay();
    XWindowAttributes attributes;
    if (!display || !windowAttributes(display, Window(id), attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
