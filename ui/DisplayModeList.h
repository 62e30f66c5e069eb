#pragma once
// The usable fullscreen display modes, sorted by pixel count.
#include <cstdint>

#include "core/Array.h"
#include "core/DisplaySystem.h"

struct DisplayMode {
    int width;
    int height;
    int bitsPerPixel;
    int refreshRate;
    int platformModeIndex;  // index into platformModes
};

// Weighted difference between a mode and a request: depth outweighs size,
// size outweighs refresh rate.
uint32_t modeDistance(const DisplayMode& mode, int width, int height, int bitsPerPixel, int refreshRate);

class DisplayModeList {
public:
    // Enumerates the system's modes and sorts them; the system must outlive the list.
    explicit DisplayModeList(DisplaySystem& system);

    int getModeCount() const { return modes.getCount(); }
    const DisplayMode& getMode(int index) const { return modes[index]; }

    // Removes the modes outside the inclusive bounds.
    void keepModesWithin(int minWidth, int minHeight, int minBits, int maxWidth, int maxHeight,
                         int maxBits, int minRefresh, int maxRefresh);
    // Keeps, per run of equal resolutions, only the refresh rate closest to preferred.
    void keepBestRefreshRates(int preferred);
    // Index of the first listed mode closest to the request; -1 for none.
    int closestMode(int width, int height, int bitsPerPixel, int refreshRate) const;
    // Switches to the closest listed mode.
    bool setMode(int width, int height, int bitsPerPixel, int refreshRate);
    bool restoreDesktopMode();

private:
    DisplaySystem& system;
    Array<DisplayMode> modes;
    Array<PlatformDisplayMode> platformModes;
};
