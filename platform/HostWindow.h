#pragma once
// Windows another program owns (XScreenSaver's, or the root window): drawn
// into, never created, resized or destroyed here.
#include "core/String.h"

struct NativeWindow;

// Checks that X window id (0: the root window, replaced by its id) exists
// and that its visual can carry an OpenGL context; why says what is wrong.
bool checkHostWindow(unsigned long& id, String& why);
// A window over the X window, whose GL context will use the window's
// own visual; nullptr on failure. From then on X errors about that window
// (the host destroying it while a frame is drawn) are noted, not fatal, and
// its destruction asks the run to end even inside a frame that never returns.
NativeWindow* adoptHostWindow(unsigned long id);
// The host window has gone away.
bool hostWindowGone();
// The X window's current size; false when it cannot be read.
bool hostWindowSize(unsigned long id, int& width, int& height);
