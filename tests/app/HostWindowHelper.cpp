// A window for the hack-mode tests to hand to zorva-chess: prints its id and
// keeps it until standard input ends. --input-only makes a window that
// cannot be drawn into; --no-depth one whose visual has OpenGL but no depth
// buffer.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    const char* kind = argc > 1 ? argv[1] : "";
    Window window;
    if (!std::strcmp(kind, "--input-only")) {
        window = XCreateWindow(display, root, 50, 50, 640, 480, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    } else if (!std::strcmp(kind, "--no-depth")) {
        // Without a depth size asked for, the visual with the least is chosen.
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
        XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
        int depth = -1;
        if (visual) glXGetConfig(display, visual, GLX_DEPTH_SIZE, &depth);
        if (depth != 0) {
            std::fprintf(stderr, "no OpenGL visual without a depth buffer\n");
            return 1;
        }
        XSetWindowAttributes set = {};
        set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        window = XCreateWindow(display, root, 50, 50, 640, 480, 0, visual->depth, InputOutput, visual->visual,
                               CWColormap | CWBorderPixel, &set);
        XFree(visual);
    } else {
        window = XCreateSimpleWindow(display, root, 50, 50, 640, 480, 0, 0, 0);
    }
    XStoreName(display, window, "host");
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    XCloseDisplay(display);
    return 0;
}
