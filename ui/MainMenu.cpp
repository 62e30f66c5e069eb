// The main menu built from the preferences and the display modes.
#include "ui/MainMenu.h"

#include <cstdio>

#include "ui/DisplayModeList.h"
#include "ui/Menu.h"
#include "ui/Preferences.h"

// Rebuilds the whole menu bar from the preferences and the mode list. Clearing first lets it be
// called again without doubling entries, and every beginPopup needs its endPopup because nesting
// exists only in the order of the calls. Check marks are a snapshot of window at the time of the
// call.
int buildMainMenu(const WindowPreferences& window, const DisplayModeList* modes, Menu& menu)
{
    menu.clear();
    menu.beginPopup("&File");
    menu.addItem("&Restart graphics", ID_RESTART_GRAPHICS);
    menu.addSeparator();
    menu.addItem("Toggle &console", ID_TOGGLE_CONSOLE);
    menu.addSeparator();
    menu.addItem("E&xit", ID_EXIT);
    menu.endPopup();

    menu.beginPopup("Fullscreen");
    menu.addItem("Fullscreen mode\tAlt-Enter", ID_FULLSCREEN);
    menu.addSeparator();
    int checkedResolutionId = -1;
    int modeCount = modes ? modes->getModeCount() : 0;
    // An id encodes the mode's list index: mode 0 gets 201 and mode 98 gets 299, where the loop
    // stops.
    for (int i = 0; i < modeCount && ID_FIRST_RESOLUTION + i <= ID_LAST_RESOLUTION; i++) {
        const DisplayMode& mode = modes->getMode(i);
        char text[32];
        std::snprintf(text, sizeof text, "%d x %d", mode.width, mode.height);
        bool checked = mode.width == window.width && mode.height == window.height;
        menu.addItem(text, ID_FIRST_RESOLUTION + i, checked);
        // Modes of equal size but different depth or refresh rate are all checked; the last one's
        // id is returned.
        if (checked) checkedResolutionId = ID_FIRST_RESOLUTION + i;
    }
    menu.endPopup();

    menu.beginPopup("&Preferences");
    menu.addItem("Configure controls ...", ID_CONFIGURE_CONTROLS);
    menu.addItem("Invert mouse", ID_INVERT_MOUSE, window.invertMouse);
    menu.addSeparator();
    menu.addItem("VSync", ID_VSYNC, window.vsync);
    menu.addItem("Anisotropic", ID_ANISOTROPIC, window.anisotropic);
    menu.beginPopup("Multisample FSAA");
    // A level other than 0, 2, 4 or 6 leaves all four items unchecked.
    menu.addItem("Disabled", ID_FSAA_DISABLED, window.fsaaLevel == 0);
    menu.addSeparator();
    menu.addItem("2x", ID_FSAA_2X, window.fsaaLevel == 2);
    menu.addItem("4x", ID_FSAA_4X, window.fsaaLevel == 4);
    menu.addItem("6x", ID_FSAA_6X, window.fsaaLevel == 6);
    menu.endPopup();
    menu.addSeparator();
    menu.addItem("Show debug info", ID_SHOW_DEBUG_INFO, window.showDebugInfo);
    menu.endPopup();

    menu.beginPopup("&Help");
    menu.addItem("&About", ID_ABOUT);
    menu.endPopup();

    return checkedResolutionId;
}
