// A window for the hack-mode tests to hand to zorva-chess: prints its id and
// keeps it until standard input ends. --input-only makes a window that
// cannot be drawn into.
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
    bool inputOnly = argc > 1 && std::strcmp(argv[1], "--input-only") == 0;
    Window window = inputOnly ? XCreateWindow(display, root, 50, 50, 640, 480, 0, 0, InputOnly, CopyFromParent, 0, nullptr)
                              : XCreateSimpleWindow(display, root, 50, 50, 640, 480, 0, 0, 0);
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
