#pragma once
// Message boxes for the user; the caption and text also go to standard error.

enum MessageIcon { MESSAGE_INFORMATION, MESSAGE_ERROR };

// Shows a modal box owned by the window that has the keyboard focus, if any.
void showMessageBox(const char* caption, const char* text, MessageIcon icon);

// From now on the texts go to standard error only (a screensaver host owns
// the screen and the input, so nobody could close a box).
void keepMessagesOffScreen();
