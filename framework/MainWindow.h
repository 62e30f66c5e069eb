#pragma once
// The one top-level window: fullscreen in a display mode or an ordinary
// window, the whole client area drawn by the application, mouse look,
// key forwarding and restart requests.
//
// MainWindow.cpp: modes, life cycle and message handlers;
// MainWindowCommands.cpp: the menu commands (onCommand).
#include <memory>

#include "platform/EventSink.h"
#include "ui/ConsoleInterpreter.h"
#include "ui/Preferences.h"

class BaseApp;
class DisplayModeList;
class InterfaceView;
class PlatformDisplay;
class UserInterface;

// What the window is: fullscreen in a display mode (a fullscreen one whose
// mode cannot be set goes on windowed), an ordinary window with the menu
// and console, or drawn into a host's window (XScreenSaver's) with no
// display modes, settings, menu, console or input of its own.
enum class WindowMode { Fullscreen, Windowed, Hosted };

class MainWindow final : public EventSink, public ConsoleHost {
    // Lets only the named constructors below construct.
    struct Opening {
        explicit Opening() = default;
    };

public:
    // Read the settings, switch the display mode (fullscreen) and create the
    // window; onCreate runs inside.
    static std::unique_ptr<MainWindow> openFullscreen(BaseApp* app);
    static std::unique_ptr<MainWindow> openWindowed(BaseApp* app);
    // Over the existing X window hostWindow.
    static std::unique_ptr<MainWindow> openHosted(BaseApp* app, unsigned long hostWindow);

    MainWindow(Opening, BaseApp* app, WindowMode mode, unsigned long hostWindow);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Message handlers, fed by the platform's event pump.
    bool onCreate();
    // The drawing surface's new size.
    void onSize(int width, int height) override;
    void onWindowPosChanged(int x, int y, int cx, int cy, bool sizeChanged) override;
    void onClose() override;
    void onQuit() override;
    void onSessionEnding() override;
    void onKeyDown(int virtualKey) override;
    void onKeyUp(int virtualKey) override;
    bool onSysKeyDown(int virtualKey, unsigned keyFlags) override;
    void onLButtonDown() override;
    void onOtherButtonDown() override;
    // Mouse motion: the cursor's offset from cursorCentre.
    void onMouseMove(int dx, int dy) override;
    // Menu commands (MainWindowCommands.cpp).
    void onCommand(int id);

    // The event pump's view of the window.
    NativeWindow* eventWindow() const override { return nativeWindow; }
    bool acceptsEvents() const override { return !destroyed; }
    bool acceptsInput() const override { return !isHosted(); }
    bool onNativeEvent(const void* event) override;

    // The console's reach: "exit", "quit" and the application's commands.
    void toggleConsole() override;
    void quit() override { postClose(); }
    bool processCommand(const char* line, String& response) override;

    // The windowed interface is drawn once per frame, before the frame is presented.
    void drawUserInterface();

    // Queues a close request; onClose runs from the event pump.
    void postClose();
    // A line of the program's own in the console's log, when there is a console.
    void noteInConsole(const char* text);

    // Makes the platform window with the GL attributes already set (called
    // by initAPI); nullptr on failure.
    NativeWindow* createNativeWindow();
    NativeWindow* getNativeWindow() const { return nativeWindow; }
    // The client area, where the scene is drawn: the drawing surface below
    // the menu bar of a windowed interface.
    void getClientSize(int& width, int& height) const;
    // Pixels the menu bar takes at the top of the drawing surface; 0 without one.
    int topBarHeight() const;
    // The window was destroyed by onClose; the main loop deletes the object.
    bool isDestroyed() const { return destroyed; }
    WindowMode getMode() const { return mode; }
    bool isHosted() const { return mode == WindowMode::Hosted; }
    unsigned long getHostWindow() const { return hostWindow; }
    // Hosted: follows the host window's size, once per frame.
    void followHostSize();
    // False while the user cannot see the window (minimized or hidden); a
    // host's window is the host's to show and hide, so it always counts.
    bool canBeSeen() const;

    bool isFullscreen() const { return mode == WindowMode::Fullscreen; }
    bool isMouseCaptured() const { return mouseCaptured; }
    bool isGraphicsReady() const { return graphicsReady; }
    const WindowPreferences& getPreferences() const { return preferences; }
    // The mode list of a window that may switch modes; null otherwise.
    const DisplayModeList* getDisplayModes() const { return displayModes.get(); }
    int getCheckedResolutionId() const { return checkedResolutionId; }
    // Lists these modes instead and rebuilds the menu from them.
    void replaceDisplayModes(std::unique_ptr<DisplayModeList> modes);
    // The console panes, menu and dialogs of a windowed window; null otherwise.
    UserInterface* getUserInterface() const { return ui.get(); }
    // Where the mouse-look cursor is centred, in screen coordinates.
    ScreenPoint getCursorCentre() const { return cursorCentre; }

private:
    // The window made and shown, its graphics started (onCreate).
    static std::unique_ptr<MainWindow> open(BaseApp* app, WindowMode mode, unsigned long hostWindow);
    // Fullscreen: switches the screen to the chosen mode; on failure the
    // window goes on windowed, the mouse still captured.
    void switchDisplayMode();
    void createUserInterface();
    // Greys the multisample levels the window system has no format for.
    void showMultisampleLevels();
    // The platform's view of the interface, once the GL context exists.
    void createInterfaceView();
    // Sets the viewport for the drawing surface as it is now.
    void followDrawableSize();
    void destroyUserInterface();
    void writeSettings();
    // Stores the window's placement and the mouse speed as they are now.
    void keepPlacement();
    void setMouseCaptured(bool captured);
    void restartInSameMode();
    // Flips setting and writes it as the stored preference that fills stored.
    void flipSetting(int id, bool& setting, bool WindowPreferences::*stored);
    void setCheck(int id, bool checked);
    void chooseResolution(int id);
    void setMultisampleLevel(int id);

    BaseApp* app;
    WindowPreferences preferences;
    WindowMode mode;
    int bitsPerPixel = 32;
    bool mouseCaptured = false;
    bool graphicsReady = false;
    ScreenPoint cursorCentre = {400, 300};
    std::unique_ptr<DisplayModeList> displayModes;
    int checkedResolutionId = -1;
    std::unique_ptr<UserInterface> ui;
    std::unique_ptr<InterfaceView> view;
    // The bar height the viewport was last set for.
    int viewportBar = 0;
    std::unique_ptr<PlatformDisplay> display;
    NativeWindow* nativeWindow = nullptr;
    // Hosted: the host's window.
    unsigned long hostWindow = 0;
    int hostWidth = 0, hostHeight = 0;
    bool hostClosing = false;
    bool destroyed = false;
    // Fullscreen: Alt went down and no key came with it yet (released alone, it ends the run).
    bool altAlone = false;
};
