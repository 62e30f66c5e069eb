// A host's X window on Linux: checked, adopted and followed.
#include "platform/HostWindow.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/linux/SdlVideo.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/SessionEnd.h"
#include "platform/linux/X11ErrorTrap.h"

namespace {

// The connection used to look at host windows, opened once.
Display* hostDisplay()
{
    // A failed open is remembered too: the static keeps the null and later calls do not try again.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// Stays 0 until adoptHostWindow succeeds; noteHostErrors compares the id in each X error with it.
unsigned long adoptedWindow = 0;
// Atomic because the watch thread sets it while hostWindowGone may be reading it elsewhere.
// Nothing sets it back to false.
std::atomic<bool> adoptedWindowGone{false};
int (*otherErrors)(Display*, XErrorEvent*) = nullptr;

int noteHostErrors(Display* display, XErrorEvent* error)
{
    // Only a bad window or drawable error naming the host's window is swallowed. Any other error,
    // even a BadMatch on that same window, goes on to the handler that was there before.
    bool aboutHost = error->resourceid == adoptedWindow &&
                     (error->error_code == BadDrawable || error->error_code == BadWindow);
    if (aboutHost) {
        adoptedWindowGone = true;
        return 0;
    }
    return otherErrors ? otherErrors(display, error) : 0;
}

void noteHostGone()
{
    // Runs on the watch thread. The flag goes up before the request to end, so that a frame which
    // does return can already find it through hostWindowGone.
    adoptedWindowGone = true;
    // A frame drawing into a window that is gone may never return.
    askToEnd("zorva-chess: the host's window went away, but the frame did not return; ending\n");
}

// Watches the adopted window from a connection of its own, so that its
// destruction is seen even while a frame drawing into it is stuck.
class HostWatch {
public:
    // Destroying a std::thread that is still joinable ends the program, so the watch is stopped
    // first.
    ~HostWatch() { stop(); }

    void start(unsigned long id)
    {
        // An earlier watch must be over before its pipe ends are overwritten and its thread object
        // is assigned again.
        stop();
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        // xcb_connect returns an object even when it fails, and that too has to be disconnected.
        // Either failure leaves the window without a watch, and the program carries on.
        if (xcb_connection_has_error(connection) || pipe(wake) != 0) {
            xcb_disconnect(connection);
            return;
        }
        // From here the thread owns the connection and closes it in run; the pipe stays with stop.
        thread = std::thread(&HostWatch::run, this, connection, xcb_window_t(id));
    }

    void stop()
    {
        // Makes a second call harmless: after the join the thread is no longer joinable, so the
        // pipe is not closed twice.
        if (!thread.joinable()) return;
        // The byte wakes a poll that has no time limit. The join comes before the closes because
        // the thread still polls the read end.
        ssize_t told = write(wake[1], "x", 1);
        (void)told;
        thread.join();
        close(wake[0]);
        close(wake[1]);
    }

private:
    void run(xcb_connection_t* connection, xcb_window_t window)
    {
        if (watch(connection, window)) noteHostGone();
        xcb_disconnect(connection);
    }

    // True when the window went away; false when told to stop or when the
    // connection broke (the display watch handles that).
    bool watch(xcb_connection_t* connection, xcb_window_t window)
    {
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_void_cookie_t selected =
            xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events);
        // An error here means the window was destroyed before the watch began, and no event would
        // ever tell of it.
        if (xcb_generic_error_t* error = xcb_request_check(connection, selected)) {
            std::free(error);
            return true;
        }
        pollfd waiting[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake[0], POLLIN, 0}};
        for (;;) {
            // xcb may already have read events into its own queue while waiting for the reply, and
            // poll would not see those, so the queue is emptied before each wait.
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The top bit of the type marks an event sent by another client; masking it off
                // makes 145 and 17 both count as DestroyNotify.
                const bool gone = (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                                  reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window;
                std::free(event);
                if (gone) return true;
            }
            if (xcb_connection_has_error(connection)) return false;
            if (poll(waiting, 2, -1) < 0 && errno != EINTR) return false;
            if (waiting[1].revents) return false;
        }
    }

    std::thread thread;
    int wake[2] = {-1, -1};
};

HostWatch hostWatch;

// Reads the window's attributes without Xlib ending the program for a bad id.
bool windowAttributes(Display* display, Window window, XWindowAttributes& attributes)
{
    X11ErrorTrap trap(display);
    Status status = XGetWindowAttributes(display, window, &attributes);
    return status != 0 && !trap.caught(display);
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
    // Zero stands for the root window, and the caller gets the real id back through the reference.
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
    return true;
}

bool hostVisualCarriesGL(unsigned long id, String& why)
{
    Display* display = hostDisplay();
    XWindowAttributes attributes;
    // An unreadable window is not refused here; only a visual that was examined or not found gives
    // false.
    if (!display || !windowAttributes(display, Window(id), attributes)) return true;
    XVisualInfo pattern = {};
    pattern.visualid = XVisualIDFromVisual(attributes.visual);
    pattern.screen = XScreenNumberOfScreen(attributes.screen);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &pattern, &count);
    // These zeros double as the refusal when no visual is found, since the test below then fails.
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
    // setGLPixelFormat sets the compatibility bit, so calling it after this would put that bit
    // back.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_Window* window = makeSdlWindow([id] { return SDL_CreateWindowFrom(reinterpret_cast<void*>(uintptr_t(id))); });
    // The handler is installed only at the first adoption. A second time it would be saved as its
    // own predecessor, and noteHostErrors would call itself without end.
    if (window && adoptedWindow == 0) otherErrors = XSetErrorHandler(noteHostErrors);
    // Adopting the same window again keeps the running watch.
    if (window && adoptedWindow != id) {
        adoptedWindow = id;
        hostWatch.start(id);
    }
    return fromSdl(window);
}

bool hostWindowGone()
{
    return adoptedWindowGone;
}

bool hostWindowSize(unsigned long id, int& width, int& height)
{
    Display* display = hostDisplay();
    XWindowAttributes attributes;
    // On failure width and height are left as the caller had them.
    if (!display || !windowAttributes(display, Window(id), attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
