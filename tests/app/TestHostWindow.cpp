#include "app/TestHostWindow.h"

#include <X11/Xlib.h>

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
