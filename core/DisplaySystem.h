#pragma once
// The windowing system's display modes, as the display-mode list sees them.

// One mode as the platform enumerates it.
struct PlatformDisplayMode {
    int width;
    int height;
    int bitsPerPixel;
    int refreshRate;
    unsigned format;  // the platform's pixel-format code
};

class DisplaySystem {
public:
    virtual ~DisplaySystem() = default;
    // Mode number index of the primary display; false when there is no such mode.
    virtual bool getMode(int index, PlatformDisplayMode& mode) = 0;
    // Switches to mode, temporarily; nullptr returns to the desktop's mode.
    virtual bool changeMode(const PlatformDisplayMode* mode) = 0;
};
