// MainWindow's modes, life cycle and message handlers.
#include "framework/MainWindow.h"

#include "core/VirtualKeys.h"
#include "framework/BaseApp.h"
#include "framework/ConsoleSystem.h"
#include "framework/ProcessState.h"
#include "framework/Settings.h"
#include "platform/Display.h"
#include "platform/EventPump.h"
#include "platform/GLContext.h"
#include "platform/HostWindow.h"
#include "platform/MessageBox.h"
#include "platform/NativeWindow.h"
#include "platform/RegistryKey.h"
#include "platform/SettingsNotice.h"
#include "renderer/Renderer.h"
#include "ui/DisplayModeList.h"
#include "ui/InterfaceView.h"
#include "ui/MainMenu.h"
#include "ui/UserInterface.h"

namespace {

// Tells the console, once a run, that the settings could not be saved, and
// each thing said about reading them (the platform has said all on
// standard error).
void reportSettingsTrouble(ConsoleView& console)
{
    // settingsNotesTold counts the notes already logged and outlives this call. With 3 notes and a
    // count of 2, only the third is added, and a note that arrives later is picked up by a later
    // frame.
    const std::vector<std::string>& notes = settingsNotes();
    for (; settingsNotesTold < notes.size(); settingsNotesTold++) {
        console.log.append("\r\n");
        console.log.append(notes[settingsNotesTold].c_str());
        console.scrollRequested = true;
    }
    const std::string& error = settingsWriteError();
    if (settingsTroubleTold || error.empty()) return;
    settingsTroubleTold = true;
    console.log.append("\r\n");
    console.log.append(error.c_str());
    console.log.append(" (changes are kept for this run only)");
    console.scrollRequested = true;
}

bool isBound(const KeyBindings& bindings, int virtualKey)
{
    // onSysKeyDown asks here whether a system key should act as an ordinary one. A binding left
    // out of this list would do nothing when its key arrives that way.
    for (int key : {bindings.leftKey, bindings.rightKey, bindings.upKey, bindings.downKey, bindings.forwardsKey,
                    bindings.backwardsKey, bindings.resetKey, bindings.screenshotKey, bindings.showFpsKey,
                    bindings.consoleKey})
        if (key == virtualKey) return true;
    return false;
}

const int DEFAULT_SCREEN_WIDTH = 800;
const int DEFAULT_SCREEN_HEIGHT = 600;

// The default windowed rectangle on the desktop's screen.
WindowRect centredRect()
{
    int sw = DEFAULT_SCREEN_WIDTH, sh = DEFAULT_SCREEN_HEIGHT;
    desktopSize(sw, sh);
    return defaultWindowRect(sw, sh);
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::openFullscreen(BaseApp* app)
{
    return open(app, WindowMode::Fullscreen, 0);
}

std::unique_ptr<MainWindow> MainWindow::openWindowed(BaseApp* app)
{
    return open(app, WindowMode::Windowed, 0);
}

std::unique_ptr<MainWindow> MainWindow::openHosted(BaseApp* app, unsigned long hostWindow)
{
    return open(app, WindowMode::Hosted, hostWindow);
}

std::unique_ptr<MainWindow> MainWindow::open(BaseApp* app, WindowMode mode, unsigned long hostWindow)
{
    auto window = std::make_unique<MainWindow>(Opening(), app, mode, hostWindow);
    // onCreate answers true even when the graphics failed, having then posted a close request, so
    // the caller gets a window object in either case. The first viewport is set here.
    if (window->onCreate() && window->nativeWindow) {
        if (window->isHosted())
            window->followHostSize();
        else
            window->followDrawableSize();
    }
    return window;
}

MainWindow::MainWindow(Opening, BaseApp* app, WindowMode mode, unsigned long hostWindow)
    : app(app), mode(mode), hostWindow(hostWindow)
{
    // A hosted window has no display mode list and no rectangle of its own. displayModes stays
    // null, so code that uses it must first rule this mode out, as the isFullscreen tests do.
    if (isHosted()) {
        loadWindowPreferences(preferences, false);
        display = std::make_unique<PlatformDisplay>();
        return;
    }
    // Set before the preferences are loaded, so that the centred rectangle stands wherever loading
    // does not replace it.
    preferences.windowRect = centredRect();
    loadWindowPreferences(preferences, isFullscreen());

    display = std::make_unique<PlatformDisplay>();
    displayModes = std::make_unique<DisplayModeList>(*display);
    displayModes->keepModesWithin(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    displayModes->keepBestRefreshRates(85);

    // Taken before the mode switch, which may fall back to a window; mouse look then still starts
    // captured. The cursor centre is worked out after the switch, because that may replace the
    // rectangle.
    mouseCaptured = isFullscreen();
    if (isFullscreen()) switchDisplayMode();
    cursorCentre = rectCentre(preferences.windowRect);
}

void MainWindow::switchDisplayMode()
{
    WindowPreferences& p = preferences;
    app->chooseDisplayMode(p.width, p.height, bitsPerPixel, p.refreshRate);
    int chosen = displayModes->closestMode(p.width, p.height, bitsPerPixel, p.refreshRate);
    if (displayModes->setMode(p.width, p.height, bitsPerPixel, p.refreshRate)) {
        // The window covers the mode the screen is switched to, which may
        // be another size than the one asked for.
        const DisplayMode& chosenMode = displayModes->getMode(chosen);
        // If 1000x700 was asked for and the closest mode is 1024x768, the window becomes 1024x768
        // at the screen's corner.
        p.windowRect = {0, 0, chosenMode.width, chosenMode.height};
    } else {
        showMessageBox("Error", "Could not set display mode", MESSAGE_ERROR);
        // This runs in the constructor, so onCreate already sees a windowed run and builds the
        // interface for it.
        mode = WindowMode::Windowed;
    }
}

MainWindow::~MainWindow()
{
    // onClose sets destroyed once it has released everything. This branch serves a window dropped
    // without onClose: it frees the same window parts but writes no settings. The interface goes
    // before the native window its view was made for.
    if (!destroyed) {
        if (ui) destroyUserInterface();
        if (mouseCaptured) setMouseLook(false);
        if (nativeWindow) destroyGLWindow(nativeWindow);
    }
}

void MainWindow::writeSettings()
{
    if (isFullscreen()) displayModes->restoreDesktopMode();
    keepPlacement();
}

void MainWindow::keepPlacement()
{
    WindowRect& rect = preferences.windowRect;
    // In fullscreen the rectangle is that of the switched screen, so it is not measured. Without a
    // native window the last known rectangle is stored.
    if (!isFullscreen() && nativeWindow) getOuterRect(nativeWindow, rect.left, rect.top, rect.right, rect.bottom);
    storeWindowPlacement(preferences, isFullscreen());
}

bool MainWindow::onCreate()
{
    // The interface must exist before createInterfaceView and showMultisampleLevels below, which
    // do nothing without it. Fullscreen and hosted windows have none.
    if (mode == WindowMode::Windowed) createUserInterface();
    app->requestRestart(RESTART_NONE);

    graphicsReady = app->initAPI(this, preferences.fsaaLevel, isFullscreen(), preferences.refreshRate);
    if (graphicsReady) {
        // The interface takes its events from the window's first one on.
        createInterfaceView();
        showMultisampleLevels();
        if (nativeWindow) showWindow(nativeWindow);
        if (app->renderer) {
            app->renderer->setSwapInterval(preferences.vsync);
            app->renderer->useAnisotropic = preferences.anisotropic;
            app->renderer->useColorMipMaps = preferences.colorMipMaps;
        }
        app->showDebugInfo = preferences.showDebugInfo;
        // Never faster than the display shows frames: 60 a second when it does not say.
        const int rate = displayRefreshRate(nativeWindow);
        // The value is an interval in seconds: 144 Hz gives about 0.0069, while a rate of 0 or
        // less counts as 60 and gives about 0.0167, so there is no division by 0.
        app->followDisplay(1.0 / (rate > 0 ? rate : 60));
        // From here graphicsReady also says that the app has loaded. onClose calls unload only
        // when it is true, but exitAPI either way.
        graphicsReady = app->load();
    }
    if (graphicsReady && mouseCaptured) setMouseLook(true);
    // The close is posted rather than carried out, so the window object is still whole when open
    // returns it.
    if (!graphicsReady) postClose();
    return true;
}

NativeWindow* MainWindow::createNativeWindow()
{
    if (nativeWindow) return nativeWindow;
    if (isHosted()) {
        nativeWindow = adoptHostWindow(hostWindow);
        return nativeWindow;
    }
    // rect is a reference: when the fallback below assigns a new preferences.windowRect, the
    // cursor centre and the second window use the new values through it.
    const WindowRect& rect = preferences.windowRect;
    nativeWindow = createMainGLWindow("Render", rect.left, rect.top, rect.right, rect.bottom, isFullscreen());
    if (!nativeWindow) return nullptr;
    // A failed attach matters only in fullscreen; a windowed run goes on with the window it has.
    if (!display->attachWindow(nativeWindow) && isFullscreen()) {
        // The switch failed on the real window: go on windowed, as when it fails up front.
        showMessageBox("Error", "Could not set display mode", MESSAGE_ERROR);
        display->changeMode(nullptr);
        destroyGLWindow(nativeWindow);
        // The mode changes before anything is rebuilt, since isFullscreen must answer false from
        // here on. onCreate made no interface for a fullscreen run, so this path makes it.
        mode = WindowMode::Windowed;
        preferences.windowRect = centredRect();
        cursorCentre = rectCentre(rect);
        createUserInterface();
        nativeWindow = createMainGLWindow("Render", rect.left, rect.top, rect.right, rect.bottom, false);
        if (!nativeWindow) return nullptr;
        display->attachWindow(nativeWindow);
    }
    showWindow(nativeWindow);
    return nativeWindow;
}

int MainWindow::topBarHeight() const
{
    // Without a view there is no bar, which makes this 0 for hosted windows as well.
    return view && !isFullscreen() ? view->topBarHeight() : 0;
}

void MainWindow::getClientSize(int& clientWidth, int& clientHeight) const
{
    // Both sizes are 0 without a native window, and the height never goes below 0: a drawable 600
    // high with a bar of 20 gives 580, one of 10 gives 0.
    clientWidth = clientHeight = 0;
    if (nativeWindow) getDrawableSize(nativeWindow, clientWidth, clientHeight);
    // The menu bar lies outside the client area.
    clientHeight = clientHeight > topBarHeight() ? clientHeight - topBarHeight() : 0;
}

bool MainWindow::canBeSeen() const
{
    // The platform is asked only about a live window of the program's own; in the other cases the
    // answer is yes.
    return !nativeWindow || destroyed || isHosted() || windowCanBeSeen(nativeWindow);
}

void MainWindow::followHostSize()
{
    int w, h;
    if (hostWindowGone() || !hostWindowSize(hostWindow, w, h)) {
        // The host took its window away: the run is over.
        if (!hostClosing) postClose();
        // Later calls find the flag set and post no second close request.
        hostClosing = true;
        return;
    }
    // The viewport is set again only when the host's size differs from the one remembered, so
    // repeated calls cost little.
    if (w == hostWidth && h == hostHeight) return;
    hostWidth = w;
    hostHeight = h;
    onSize(w, h);
}

void MainWindow::onSize(int drawableWidth, int drawableHeight)
{
    // The scene is drawn below the menu bar.
    viewportBar = topBarHeight();
    // viewportBar keeps the bar height this viewport was made for. drawUserInterface compares it
    // with the height just measured to notice a change.
    app->setViewport(drawableWidth, drawableHeight > viewportBar ? drawableHeight - viewportBar : 0);
}

void MainWindow::onWindowPosChanged(int x, int y, int cx, int cy, bool sizeChanged)
{
    // A window at x 100 that is 800 wide has its centre at 500. The viewport is measured from the
    // drawable instead of being taken from cx and cy.
    cursorCentre = {x + cx / 2, y + cy / 2};
    if (sizeChanged) followDrawableSize();
}

void MainWindow::followDrawableSize()
{
    int drawableWidth = 0, drawableHeight = 0;
    if (nativeWindow) getDrawableSize(nativeWindow, drawableWidth, drawableHeight);
    onSize(drawableWidth, drawableHeight);
}

void MainWindow::onClose()
{
    // Makes a second close harmless, for example onQuit after the window has already closed.
    if (destroyed) return;
    // The order matters. The app's data and the interface go before exitAPI ends the graphics.
    // writeSettings must come before displayModes is reset and the native window destroyed,
    // because it restores the desktop mode through the first and measures the second.
    if (graphicsReady) app->unload();
    if (ui) destroyUserInterface();
    app->exitAPI(this);
    // A hosted window keeps the settings as they are.
    if (!isHosted()) writeSettings();

    displayModes.reset();
    if (mouseCaptured) setMouseLook(false);
    display->detachWindow();
    if (nativeWindow) destroyGLWindow(nativeWindow);
    nativeWindow = nullptr;
    destroyed = true;
}

void MainWindow::onQuit()
{
    // Clears a pending restart, so that quitting does not ask for another window.
    app->requestRestart(RESTART_NONE);
    onClose();
}

void MainWindow::onSessionEnding()
{
    // A hosted window keeps the settings as they are.
    if (destroyed || isHosted()) return;
    // The window stays open here, so only the placement and the bindings are stored; the display
    // mode is left alone, unlike in writeSettings.
    keepPlacement();
    storeBindings(app->bindings);
}

void MainWindow::postClose()
{
    postCloseRequest(nativeWindow);
}

void MainWindow::setMouseCaptured(bool captured)
{
    // The flag and the platform's mouse look change together, since closing turns mouse look off
    // only when the flag is set.
    mouseCaptured = captured;
    setMouseLook(captured);
}

void MainWindow::onKeyDown(int virtualKey)
{
    app->onKey(virtualKey, true);
    // Escape is tested before the console key, so a console bound to Escape would not open with
    // it. In fullscreen the first press closes even with the mouse captured.
    if (virtualKey == VK_ESCAPE) {
        if (isFullscreen() || !mouseCaptured)
            postClose();
        else
            setMouseCaptured(false);  // the next Escape closes
    } else if (virtualKey == app->bindings.consoleKey) {
        toggleConsole();
    }
}

void MainWindow::onKeyUp(int virtualKey)
{
    app->onKey(virtualKey, false);
    // Alt pressed and released in fullscreen closes. After Alt, Enter the flag is already false,
    // so releasing Alt adds nothing. Any key's release clears it.
    if (virtualKey == VK_MENU && altAlone && isFullscreen()) postClose();
    altAlone = false;
}

bool MainWindow::onSysKeyDown(int virtualKey, unsigned keyFlags)
{
    if (virtualKey == VK_RETURN && (keyFlags & KEYFLAG_ALT)) {
        altAlone = false;
        // Enter held down repeats; the repeats are swallowed so that one press makes one restart
        // request and one close.
        if (keyFlags & KEYFLAG_REPEAT) return true;
        if (isFullscreen()) {
            displayModes->restoreDesktopMode();
            app->requestRestart(RESTART_WINDOWED);
        } else {
            app->requestRestart(RESTART_FULLSCREEN);
        }
        postClose();
        return true;
    }
    if (isFullscreen()) {
        // Alt may begin Alt+Enter: it ends the run when released alone. Any
        // other key ends it as a key without Alt does.
        if (virtualKey == VK_MENU) {
            altAlone = true;
        } else {
            altAlone = false;
            // This goes straight to the app and not through onKeyDown, so a system key in
            // fullscreen does not reach the console toggle.
            app->onKey(virtualKey, true);
        }
        return true;
    }
    // A bound key that comes as a system key (F10) keeps its binding.
    if (!(keyFlags & KEYFLAG_ALT) && isBound(app->bindings, virtualKey)) {
        onKeyDown(virtualKey);
        return true;
    }
    return false;
}

void MainWindow::onLButtonDown()
{
    // A click ends the screensaver; in the window it starts mouse look.
    if (isFullscreen())
        postClose();
    else if (!mouseCaptured)
        setMouseCaptured(true);
}

void MainWindow::onOtherButtonDown()
{
    if (isFullscreen()) postClose();
}

void MainWindow::onMouseMove(int dx, int dy)
{
    // While the mouse is free, its movement belongs to the menu and console and must not turn the
    // eye.
    if (!mouseCaptured) return;
    float dPitch, dYaw;
    mouseLookDeltas(preferences.mouseSpeed, preferences.invertMouse, dx, dy, dPitch, dYaw);
    app->onMouseMove(dPitch, dYaw, 0.0f);
}

void MainWindow::createUserInterface()
{
    // Both onCreate and the windowed fallback in createNativeWindow come here; an interface that
    // exists is kept.
    if (ui) return;
    ui = std::make_unique<UserInterface>(*this, registryConsole(), app->bindings, preferences.mouseSpeed);
    checkedResolutionId = buildMainMenu(preferences, displayModes.get(), ui->menu);
}

void MainWindow::replaceDisplayModes(std::unique_ptr<DisplayModeList> modes)
{
    displayModes = std::move(modes);
    // The menu was built from the list just replaced, so it is built again, and the id of the
    // checked resolution with it.
    if (ui) checkedResolutionId = buildMainMenu(preferences, displayModes.get(), ui->menu);
}

void MainWindow::destroyUserInterface()
{
    // The view goes first, the reverse of the order they were made in.
    view.reset();
    ui.reset();
}

void MainWindow::showMultisampleLevels()
{
    if (!ui || !nativeWindow) return;
    // The sample count is twice the id's distance from ID_FSAA_DISABLED: 1 away asks for 2
    // samples, 3 away for 6. The ids must therefore stay consecutive.
    for (int id = ID_FSAA_2X; id <= ID_FSAA_6X; id++)
        ui->menu.enableItem(id, windowFormatWithSamples(nativeWindow, (id - ID_FSAA_DISABLED) * 2));
}

void MainWindow::createInterfaceView()
{
    InterfaceViewFactory makeView = app->getInterfaceViews();
    // Any missing part leaves the window without a view, and an existing view is kept, so a
    // repeated call does no harm.
    if (view || !ui || !makeView || !nativeWindow || !app->getGLContext()) return;
    view = makeView(nativeWindow, app->getGLContext());
}

void MainWindow::drawUserInterface()
{
    if (!ui) return;
    // Done before the view is tested, so the messages reach the console log even when nothing can
    // draw it.
    reportSettingsTrouble(ui->console);
    if (!view) return;
    int chosen = view->draw(*ui, mouseCaptured);
    // The frame measured the menu bar: the next frames follow it.
    if (view->topBarHeight() != viewportBar) followDrawableSize();
    // Commands run after the frame: some replace this window.
    if (chosen) onCommand(chosen);
}

bool MainWindow::onNativeEvent(const void* event)
{
    // False without a view or an interface, which tells the caller that the event was not taken
    // here.
    return view && ui && view->processEvent(*ui, event, mouseCaptured);
}

void MainWindow::noteInConsole(const char* text)
{
    // Windows without an interface have no console, and the text is dropped.
    if (ui) ui->console.note(text);
}

void MainWindow::toggleConsole()
{
    if (!ui) return;
    ui->console.toggle();
}

bool MainWindow::processCommand(const char* line, String& response)
{
    return app->processCommand(line, response);
}
