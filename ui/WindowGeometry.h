#pragma once
// Window rectangle and mouse-look arithmetic of the main window.

// Outer window rectangle in screen coordinates.
struct WindowRect {
    int left, top, right, bottom;
};

struct ScreenPoint {
    int x, y;
};

// The centred 800 x 600 rectangle, clipped to a screen of sw x sh pixels.
WindowRect defaultWindowRect(int sw, int sh);
ScreenPoint rectCentre(const WindowRect& rect);
// A stored windowed rectangle worth opening: 100 to 16384 pixels wide and
// high, and overlapping a desktop of that size. Computed without overflow,
// so any four ints may come in; one accepted keeps the window arithmetic in range.
bool isSaneWindowRect(const WindowRect& rect, int desktopWidth, int desktopHeight);
// Mouse-look angle deltas for a cursor offset (dx, dy) from the centre.
void mouseLookDeltas(int mouseSpeed, bool invertMouse, int dx, int dy, float& dPitch, float& dYaw);
