#pragma once
// Message boxes for the user; the caption and text also go to standard error.

enum MessageIcon { MESSAGE_INFORMATION, MESSAGE_ERROR };

// Shows a modal box owned by the window that has the keyboard focus, if any.
void showMessageBox(const char* caption, const char* text, MessageIcon icon);

// From now on the texts go to standard error only (a screensaver host owns
// the screen and the input, so nobody could close a box).
void keepMessagesOffScreen();

// Later boxes are owned by this window of the screensaver host (its settings
// dialog); 0 for the focused window. Windows only: SDL boxes have no foreign owner.
void ownMessagesBy(unsigned long window);
