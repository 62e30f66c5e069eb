#pragma once
// Windows another program owns (XScreenSaver's, or the root window): drawn
// into, never created, resized or destroyed here.
#include "core/String.h"

struct NativeWindow;

// Checks that X window id (0: the root window, replaced by its id) exists,
// can be drawn into and is on a server with OpenGL; why says what is wrong.
bool checkHostWindow(unsigned long& id, String& why);
// Whether the window's own visual can carry an OpenGL context with a depth
// buffer (true when that cannot be read); why says what it lacks. Asked only
// once a context for the window has failed or has no depth buffer, as asking
// starts the GL driver for a connection of its own.
bool hostVisualCarriesGL(unsigned long id, String& why);
// A window over the X window, whose GL context will use the window's
// own visual; nullptr on failure. From then on X errors about that window
// (the host destroying it while a frame is drawn) are noted, not fatal, and
// its destruction asks the run to end even inside a frame that never returns.
NativeWindow* adoptHostWindow(unsigned long id);
// The host window has gone away.
bool hostWindowGone();
// The X window's current size; false when it cannot be read.
bool hostWindowSize(unsigned long id, int& width, int& height);
