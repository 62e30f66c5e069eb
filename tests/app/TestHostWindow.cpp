#include "app/TestHostWindow.h"

#include <X11/Xlib.h>

#include <string>

TestHostWindow::TestHostWindow()
{
    Display* host = XOpenDisplay(nullptr);
    if (!host) return;
    display = host;
    window = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 320, 240, 0, 0, 0);
    XMapWindow(host, window);
    XSync(host, False);
}

TestHostWindow::~TestHostWindow()
{
    if (display) XCloseDisplay(static_cast<Display*>(display));
}

void TestHostWindow::destroy()
{
    if (!display || !window) return;
    XDestroyWindow(static_cast<Display*>(display), window);
    XSync(static_cast<Display*>(display), False);
    window = 0;
}

namespace {

int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool topLevelWindowShown(const char* title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // Other tests' windows come and go on the same server: one destroyed
    // between the listing and its query is skipped, where Xlib's own handler
    // would end the whole test program and leave its children running.
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; i++) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display, children[i], &name) && name) {
                found = std::string(name) == title && XGetWindowAttributes(display, children[i], &attributes) &&
                        attributes.map_state == IsViewable;
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}
