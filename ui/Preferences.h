#pragma once
// The main window's preferences: what the menu shows and changes, and the
// fullscreen and windowed geometry.
#include "ui/WindowGeometry.h"

struct WindowPreferences {
    bool vsync = false;
    bool anisotropic = false;
    int fsaaLevel = 0;
    bool invertMouse = false;
    bool colorMipMaps = false;
    // As stored when the window was made; the live flag is the application's.
    bool showDebugInfo = false;
    // The fullscreen display mode asked for.
    int width = 1024;
    int height = 768;
    int refreshRate = 85;
    // The windowed window's outer rectangle, as stored.
    WindowRect windowRect = {0, 0, 800, 600};
    int mouseSpeed = 5;
};
