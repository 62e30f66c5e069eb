#pragma once
// Catches the X errors of the requests made while it lives, instead of
// Xlib's default handler ending the program. Scopes must nest: nothing may
// install an error handler for good while a trap lives.
#include <X11/Xlib.h>

#include <string>

class X11ErrorTrap {
public:
    // display, when known, is synchronised on leaving, so that its errors arrive inside.
    explicit X11ErrorTrap(Display* display = nullptr);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Synchronises display and says whether an error has been caught.
    bool caught(Display* display);
    // The text of the first error caught, e.g. "BadValue (integer parameter out of range for operation)".
    const std::string& firstError() const { return first; }

private:
    static int note(Display* display, XErrorEvent* error);

    Display* display;
    int (*previous)(Display*, XErrorEvent*);
    X11ErrorTrap* outer;
    int count = 0;
    std::string first;
};
