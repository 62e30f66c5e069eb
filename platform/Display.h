#pragma once
// Display modes of the first display. Switching needs a window: a switch
// asked for before the window exists is kept and made by attachWindow.
#include "core/DisplaySystem.h"

struct NativeWindow;

class PlatformDisplay : public DisplaySystem {
public:
    bool getMode(int index, PlatformDisplayMode& mode) override;
    bool changeMode(const PlatformDisplayMode* mode) override;

    // Makes the kept switch on the new window; false when it fails.
    bool attachWindow(NativeWindow* window);
    void detachWindow() { window = nullptr; }

private:
    bool apply();

    NativeWindow* window = nullptr;
    PlatformDisplayMode wanted = {};
    bool fullscreenWanted = false;
};

// Size of the desktop's display mode; false when no display is known.
bool desktopSize(int& width, int& height);
// Refresh rate in Hz of the mode the window is shown in; 0 when unknown.
int displayRefreshRate(NativeWindow* window);
