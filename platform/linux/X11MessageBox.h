#pragma once
// A message box drawn with Xlib on a connection of its own: the caption as
// its title, an information or error icon beside the text, and an OK button.
#include "platform/MessageBox.h"

// Shows the box over the owner X window (0: centred on the screen) and
// returns when it is closed: OK, Enter, space, Escape, the window manager's
// close, or a termination signal. False when no X display or font can be had.
bool showX11MessageBox(const char* caption, const char* text, MessageIcon icon, unsigned long owner);
