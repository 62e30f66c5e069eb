#pragma once
// The main window's menu bar and its command ids.

class DisplayModeList;
class Menu;
struct WindowPreferences;

enum MenuCommandId {
    ID_EXIT = 100,
    ID_RESTART_GRAPHICS = 101,
    ID_TOGGLE_CONSOLE = 102,
    ID_FULLSCREEN = 200,
    ID_FIRST_RESOLUTION = 201,
    ID_LAST_RESOLUTION = 299,
    ID_CONFIGURE_CONTROLS = 300,
    ID_INVERT_MOUSE = 301,
    ID_VSYNC = 302,
    ID_ANISOTROPIC = 303,
    ID_SHOW_DEBUG_INFO = 304,
    ID_FSAA_DISABLED = 305,
    ID_FSAA_2X = 306,
    ID_FSAA_4X = 307,
    ID_FSAA_6X = 308,
    ID_ABOUT = 400,
};

// Builds the menu from the window's preferences and display modes (none
// when modes is null); returns the id of the checked resolution, -1 for none.
// Only the first 99 display modes get items: the ids above 299 belong to
// other commands.
int buildMainMenu(const WindowPreferences& window, const DisplayModeList* modes, Menu& menu);
