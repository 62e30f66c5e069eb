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
// Mouse-look angle deltas for a cursor offset (dx, dy) from the centre.
void mouseLookDeltas(int mouseSpeed, bool invertMouse, int dx, int dy, float& dPitch, float& dYaw);
