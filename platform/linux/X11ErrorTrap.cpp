// X11ErrorTrap: X errors caught while it lives.
#include "platform/linux/X11ErrorTrap.h"

namespace {

// Diverts X errors to the innermost live trap, which counts them and keeps the text of the first;
// the handler is given no pointer of ours, so it finds the trap here.
X11ErrorTrap* current = nullptr;

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display(display), outer(current)
{
    if (display) XSync(display, False);
    current = this;
    previous = XSetErrorHandler(note);
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Brings in the errors of requests already sent while this trap still receives them.
    if (display) XSync(display, False);
    XSetErrorHandler(previous);
    current = outer;
}

bool X11ErrorTrap::caught(Display* syncDisplay)
{
    if (syncDisplay) XSync(syncDisplay, False);
    return count > 0;
}

int X11ErrorTrap::note(Display* display, XErrorEvent* error)
{
    if (!current) return 0;
    if (current->count++ == 0) {
        char text[256] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        current->first = text;
    }
    return 0;
}
