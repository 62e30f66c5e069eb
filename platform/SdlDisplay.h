#pragma once
// Display modes of SDL's first display. Switching needs a window: a switch
// asked for before the window exists is kept and made by attachWindow.
#include "ui/DisplaySystem.h"

struct SDL_Window;

class SdlDisplay : public DisplaySystem {
public:
    bool getMode(int index, PlatformDisplayMode& mode) override;
    bool changeMode(const PlatformDisplayMode* mode) override;

    // Makes the kept switch on the new window; false when it fails.
    bool attachWindow(SDL_Window* window);
    void detachWindow() { window = nullptr; }

private:
    bool apply();

    SDL_Window* window = nullptr;
    PlatformDisplayMode wanted = {};
    bool fullscreenWanted = false;
};

// Size of the desktop's display mode; false when no display is known.
bool desktopSize(int& width, int& height);
