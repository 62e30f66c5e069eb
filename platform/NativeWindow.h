#pragma once
// The platform's windows for the main window: creation, geometry, visibility
// and mouse look. A NativeWindow is the platform's own window, opaque above it.

struct NativeWindow;

// Starts SDL's video and event subsystems and watches for the session's end
// (initGLVideo starts the video alone); false when no display can be used.
bool initVideoAndEvents();

// Makes a hidden OpenGL window with the GL attributes set so far, whose outer
// rectangle is (left, top)-(right, bottom) once the borders are known; a
// borderless fullscreen one has no border and covers the rectangle as given.
// nullptr on failure; destroyGLWindow destroys it.
NativeWindow* createMainGLWindow(const char* title, int left, int top, int right, int bottom,
                                 bool borderlessFullscreen);
// Shows the window and gives it the keyboard focus.
void showWindow(NativeWindow* window);

// Outer rectangle, borders included, in screen coordinates.
void getOuterRect(NativeWindow* window, int& left, int& top, int& right, int& bottom);
// Size of the drawing surface in pixels.
void getDrawableSize(NativeWindow* window, int& width, int& height);
// False while the window is minimized or hidden.
bool windowCanBeSeen(NativeWindow* window);

// Relative mouse motion with the cursor hidden, from pointers that move by
// steps or report positions, or the normal cursor.
void setMouseLook(bool on);
