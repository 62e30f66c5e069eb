#pragma once
// The one top-level window: fullscreen in a display mode or an ordinary
// window, the whole client area drawn by the application, mouse look,
// key forwarding and restart requests.

#include "ui/WindowGeometry.h"

struct SDL_Window;
class BaseApp;
class DisplayModeList;
class SdlDisplay;
class UserInterface;

// Key flags of onSysKeyDown.
enum { KEYFLAG_ALT = 0x2000, KEYFLAG_REPEAT = 0x4000 };

class MainWindow {
public:
    // request is RESTART_FULLSCREEN or RESTART_WINDOWED. Reads the settings,
    // switches the display mode and creates the window; onCreate runs inside.
    MainWindow(BaseApp* app, int request);
    // A window over the existing X window hostWindow (XScreenSaver's): no
    // display modes, settings, menu, console or input of its own.
    MainWindow(BaseApp* app, unsigned long hostWindow);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Message handlers, fed by the platform's event pump.
    bool onCreate();
    void onSize(int width, int height);
    void onWindowPosChanged(int x, int y, int cx, int cy, bool sizeChanged);
    void onClose();
    void onKeyDown(int virtualKey);
    void onKeyUp(int virtualKey);
    void onSysKeyDown(int virtualKey, unsigned keyFlags);
    void onLButtonDown();
    // Mouse motion: the cursor's offset from cursorCentre.
    void onMouseMove(int dx, int dy);
    // Menu commands (ui/MenuCommands.cpp).
    void onCommand(int id);

    // Windowed user interface: menu bar, console panes and dialogs
    // (defined with the console and menu code). createUserInterface runs in
    // onCreate for a windowed window, drawUserInterface once per frame
    // before the frame is presented, handleUserInterfaceEvent for every
    // platform event (an SDL_Event*; true when the interface consumed it),
    // destroyUserInterface on close while the GL context still exists.
    void toggleConsole();
    void createUserInterface();
    void drawUserInterface();
    bool handleUserInterfaceEvent(const void* event);
    void destroyUserInterface();

    // Queues a close request; onClose runs from the event pump.
    void postClose();

    // Makes the SDL window with the GL attributes already set (called by
    // initAPI); nullptr on failure.
    SDL_Window* createNativeWindow();
    SDL_Window* getNativeWindow() const { return nativeWindow; }
    void getClientSize(int& width, int& height) const;
    // The window was destroyed by onClose; the main loop deletes the object.
    bool isDestroyed() const { return destroyed; }
    bool isHosted() const { return hostWindow != 0; }
    // Hosted: follows the host window's size, once per frame.
    void followHostSize();

    BaseApp* app;
    DisplayModeList* displayModes = nullptr;
    int checkedResolutionId = -1;
    UserInterface* ui = nullptr;  // console panes and menu; windowed only
    WindowRect windowRect = {0, 0, 800, 600};
    int width = 1024;
    int height = 768;
    int bitsPerPixel = 32;
    int refreshRate = 85;
    ScreenPoint cursorCentre = {400, 300};
    bool fullscreen = false;
    bool mouseCaptured = false;
    int mouseSpeed = 5;
    int fsaaLevel = 0;
    bool colorMipMaps = false;
    bool invertMouse = false;
    bool vsync = false;
    bool anisotropic = false;
    bool showDebugInfo = false;
    bool graphicsReady = false;

private:
    void readSettings();
    void writeSettings();
    void setMouseCaptured(bool captured);

    SdlDisplay* display = nullptr;
    SDL_Window* nativeWindow = nullptr;
    unsigned long hostWindow = 0;
    int hostWidth = 0, hostHeight = 0;
    bool hostClosing = false;
    bool destroyed = false;
};
