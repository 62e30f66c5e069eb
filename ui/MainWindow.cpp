/*
 * Runs the main window from creation to close, either as the program's own window, windowed or
 * fullscreen, or inside a window lent by a host. A constructor reads the settings and calls
 * onCreate, which starts the application's graphics; createNativeWindow supplies the native
 * window. Input events are passed to the application, apart from the keys and clicks that also
 * capture the mouse, open the console or close the window. Changing between windowed and
 * fullscreen happens by closing: restartMode records the wish and outlives this window in the
 * application object. onClose takes everything down and marks the window destroyed.
 */
#include "ui/MainWindow.h"

#include "framework/BaseApp.h"
#include "framework/VirtualKeys.h"
#include "platform/EventPump.h"
#include "platform/GLContext.h"
#include "platform/HostWindow.h"
#include "platform/MessageBox.h"
#include "platform/NativeWindow.h"
#include "platform/RegistryKey.h"
#include "platform/SdlDisplay.h"
#include "renderer/Renderer.h"
#include "ui/DisplayModeList.h"

namespace {

const int DEFAULT_SCREEN_WIDTH = 800;
const int DEFAULT_SCREEN_HEIGHT = 600;

// The default windowed rectangle on the desktop's screen.
WindowRect centredRect()
{
    // These sizes serve if desktopSize leaves them unchanged.
    int sw = DEFAULT_SCREEN_WIDTH, sh = DEFAULT_SCREEN_HEIGHT;
    desktopSize(sw, sh);
    return defaultWindowRect(sw, sh);
}

void readBool(const RegistryKey& key, const char* name, bool& value)
{
    // Starting from the current value keeps the default when the key has no such entry. Any stored
    // number but 0 counts as true.
    uint32_t stored = value ? 1 : 0;
    key.readDword(name, stored);
    value = stored != 0;
}

}  // namespace

MainWindow::MainWindow(BaseApp* app, int request) : app(app)
{
    // Must be known before readSettings, which leaves the windowed rectangle alone in fullscreen.
    // The centred rectangle must be set before it too, as the fallback for a stored one that is
    // rejected.
    fullscreen = request == RESTART_FULLSCREEN;
    windowRect = centredRect();
    readSettings();

    display = new SdlDisplay;
    displayModes = new DisplayModeList(*display);
    // Keeps modes of at least 640 x 480 at 32 bits or more; the upper bounds are the largest int
    // and exclude nothing.
    displayModes->keepModesWithin(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    displayModes->keepBestRefreshRates(85);

    mouseCaptured = fullscreen;
    if (fullscreen) {
        app->chooseDisplayMode(width, height, bitsPerPixel, refreshRate);
        if (displayModes->setMode(width, height, bitsPerPixel, refreshRate)) {
            windowRect = {0, 0, width, height};
        } else {
            showMessageBox("Error", "Could not set display mode", MESSAGE_ERROR);
            fullscreen = false;
        }
    }
    cursorCentre = rectCentre(windowRect);

    // The application learns its first viewport size here, once the window exists.
    if (onCreate() && nativeWindow) {
        int clientWidth, clientHeight;
        getClientSize(clientWidth, clientHeight);
        onSize(clientWidth, clientHeight);
    }
}

// No mode list, default rectangle or cursor centre is set up here: the host decides place and
// size, and followHostSize fetches the first size.
MainWindow::MainWindow(BaseApp* app, unsigned long hostWindow) : app(app), hostWindow(hostWindow)
{
    readSettings();
    display = new SdlDisplay;
    if (onCreate() && nativeWindow) followHostSize();
}

MainWindow::~MainWindow()
{
    // After onClose the interface and window are gone already; this covers a window deleted
    // without having been closed.
    if (!destroyed) {
        if (ui) destroyUserInterface();
        if (nativeWindow) destroyGLWindow(nativeWindow);
    }
    // The list refers to the display, so it goes first. After onClose it is null, which delete
    // accepts.
    delete displayModes;
    delete display;
}

void MainWindow::readSettings()
{
    RegistryKey key;
    if (key.open(SETTINGS_KEY) != REGISTRY_OK) return;
    readBool(key, "VSync", vsync);
    readBool(key, "Anisotropic", anisotropic);
    key.readInt("FSAALevel", fsaaLevel);
    readBool(key, "InvertMouse", invertMouse);
    readBool(key, "ColorMipMaps", colorMipMaps);
    readBool(key, "ShowDebugInfo", showDebugInfo);
    key.readInt("Width", width);
    key.readInt("Height", height);
    key.readInt("RefreshRate", refreshRate);
    if (!fullscreen) {
        // The edges are read into a copy and judged together, so a rejected rectangle leaves
        // windowRect whole. An edge missing from the settings keeps its default.
        WindowRect stored = windowRect;
        key.readInt("WindowedLeft", stored.left);
        key.readInt("WindowedRight", stored.right);
        key.readInt("WindowedTop", stored.top);
        key.readInt("WindowedBottom", stored.bottom);
        // A stored rectangle of no sane size or off the desktop: the default serves instead.
        int sw = DEFAULT_SCREEN_WIDTH, sh = DEFAULT_SCREEN_HEIGHT;
        desktopSize(sw, sh);
        if (isSaneWindowRect(stored, sw, sh)) windowRect = stored;
    }
    key.readInt("MouseSpeed", mouseSpeed);
    key.close();
}

void MainWindow::writeSettings()
{
    RegistryKey key;
    bool opened = key.create(SETTINGS_KEY) == REGISTRY_OK;
    if (fullscreen) {
        // Done even when the settings key could not be opened, so the desktop gets its mode back
        // regardless. windowRect is not saved in this case, as it describes the screen and not a
        // window.
        displayModes->restoreDesktopMode();
    } else {
        // Asks the native window for its present place, so this must run before that window is
        // destroyed.
        if (nativeWindow) getOuterRect(nativeWindow, windowRect.left, windowRect.top, windowRect.right, windowRect.bottom);
        if (opened) {
            key.setDword("WindowedLeft", uint32_t(windowRect.left));
            key.setDword("WindowedRight", uint32_t(windowRect.right));
            key.setDword("WindowedTop", uint32_t(windowRect.top));
            key.setDword("WindowedBottom", uint32_t(windowRect.bottom));
        }
    }
    if (opened) key.setDword("MouseSpeed", uint32_t(mouseSpeed));
    key.close();
}

// Gives true even when the graphics fail; the failure shows in graphicsReady and in the posted
// close request.
bool MainWindow::onCreate()
{
    if (!fullscreen && !isHosted()) createUserInterface();
    app->restartMode = RESTART_NONE;

    graphicsReady = app->initAPI(this, fsaaLevel, fullscreen, refreshRate);
    if (graphicsReady) {
        if (nativeWindow) showWindow(nativeWindow);
        if (app->renderer) {
            // The preferences reach the renderer before load runs, so loading already works with
            // them.
            app->renderer->setSwapInterval(vsync);
            app->renderer->useAnisotropic = anisotropic;
            app->renderer->useColorMipMaps = colorMipMaps;
        }
        app->showDebugInfo = showDebugInfo;
        // graphicsReady now means that load succeeded too; onClose calls unload only then.
        graphicsReady = app->load();
    }
    if (graphicsReady && mouseCaptured) setMouseLook(true);
    if (!graphicsReady) postClose();
    return true;
}

SDL_Window* MainWindow::createNativeWindow()
{
    // Repeated calls get the existing window.
    if (nativeWindow) return nativeWindow;
    if (isHosted()) {
        nativeWindow = adoptHostWindow(hostWindow);
        return nativeWindow;
    }
    nativeWindow = createAppWindow("Render", windowRect.left, windowRect.top, windowRect.right, windowRect.bottom,
                                  fullscreen);
    if (!nativeWindow) return nullptr;
    // A failed attach matters only in fullscreen; a windowed run goes on without it.
    if (!display->attachWindow(nativeWindow) && fullscreen) {
        // The switch failed on the real window: go on windowed, as when it fails up front.
        showMessageBox("Error", "Could not set display mode", MESSAGE_ERROR);
        // Back to the desktop's mode before centredRect measures the desktop, or the new window
        // would be centred for the wrong size.
        display->changeMode(nullptr);
        destroyGLWindow(nativeWindow);
        fullscreen = false;
        windowRect = centredRect();
        cursorCentre = rectCentre(windowRect);
        // onCreate skipped the interface because the window was to be fullscreen.
        if (!ui) createUserInterface();
        nativeWindow = createAppWindow("Render", windowRect.left, windowRect.top, windowRect.right,
                                      windowRect.bottom, false);
        if (!nativeWindow) return nullptr;
        display->attachWindow(nativeWindow);
    }
    showWindow(nativeWindow);
    return nativeWindow;
}

void MainWindow::getClientSize(int& clientWidth, int& clientHeight) const
{
    clientWidth = clientHeight = 0;
    if (nativeWindow) getDrawableSize(nativeWindow, clientWidth, clientHeight);
}

void MainWindow::followHostSize()
{
    int w, h;
    // The request is posted once, however often this is called after the host window has gone,
    // because hostClosing stays set.
    if (hostWindowGone() || !hostWindowSize(hostWindow, w, h)) {
        // The host took its window away: the run is over.
        if (!hostClosing) postClose();
        hostClosing = true;
        return;
    }
    // An unchanged size ends here, so the viewport is set only on a real change.
    if (w == hostWidth && h == hostHeight) return;
    hostWidth = w;
    hostHeight = h;
    onSize(w, h);
}

void MainWindow::onSize(int clientWidth, int clientHeight)
{
    app->setViewport(clientWidth, clientHeight);
}

void MainWindow::onWindowPosChanged(int x, int y, int cx, int cy, bool sizeChanged)
{
    // The centre follows plain moves as well: a window at 100, 50 of size 800 x 600 gives 500,
    // 350. The viewport below uses the client size instead, since cx and cy describe the window.
    cursorCentre = {x + cx / 2, y + cy / 2};
    if (!sizeChanged) return;
    int clientWidth, clientHeight;
    getClientSize(clientWidth, clientHeight);
    app->setViewport(clientWidth, clientHeight);
}

void MainWindow::onClose()
{
    // A second call would otherwise release everything again. The order below matters: the
    // application unloads while its graphics still exist, and writeSettings needs both the mode
    // list and the native window, which are released after it.
    if (destroyed) return;
    if (graphicsReady) app->unload();
    if (ui) destroyUserInterface();
    app->exitAPI(this);
    // A hosted window keeps the settings as they are.
    if (!isHosted()) writeSettings();

    delete displayModes;
    displayModes = nullptr;
    if (mouseCaptured) setMouseLook(false);
    display->detachWindow();
    if (nativeWindow) destroyGLWindow(nativeWindow);
    nativeWindow = nullptr;
    destroyed = true;
}

void MainWindow::postClose()
{
    postCloseRequest(*this);
}

void MainWindow::setMouseCaptured(bool captured)
{
    mouseCaptured = captured;
    setMouseLook(captured);
}

void MainWindow::onKeyDown(int virtualKey)
{
    app->onKey(virtualKey, true);
    if (virtualKey == VK_ESCAPE) {
        // In a window with captured mouse, Escape first gives the mouse back. In fullscreen it
        // closes at once.
        if (fullscreen || !mouseCaptured)
            postClose();
        else
            setMouseCaptured(false);  // the next Escape closes
    } else if (virtualKey == app->consoleKey) {
        toggleConsole();
    }
}

void MainWindow::onKeyUp(int virtualKey)
{
    app->onKey(virtualKey, false);
}

void MainWindow::onSysKeyDown(int virtualKey, unsigned keyFlags)
{
    // Alt must be held and the repeat flag clear, so holding Alt-Enter down asks for one switch
    // only.
    if (virtualKey != VK_RETURN || (keyFlags & (KEYFLAG_ALT | KEYFLAG_REPEAT)) != KEYFLAG_ALT) return;
    if (fullscreen) {
        displayModes->restoreDesktopMode();
        app->restartMode = RESTART_WINDOWED;
    } else {
        app->restartMode = RESTART_FULLSCREEN;
    }
    // Nothing is switched in place; this window closes with restartMode telling which kind is
    // wanted next.
    postClose();
}

void MainWindow::onLButtonDown()
{
    // A click into the window captures the mouse; clicks while it is captured change nothing.
    if (!mouseCaptured) setMouseCaptured(true);
}

void MainWindow::onMouseMove(int dx, int dy)
{
    // Without capture the pointer is free, and its movement must not turn the view.
    if (!mouseCaptured) return;
    float dPitch, dYaw;
    mouseLookDeltas(mouseSpeed, invertMouse, dx, dy, dPitch, dYaw);
    app->onMouseMove(dPitch, dYaw, 0.0f);
}
