// Pointer and keys from the X server itself (its XTest extension), through
// SDL and the event pump to the window and the application: pointers that
// report absolute positions as well as those that move by steps, and keys
// pressed and released within one frame.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/Environment.h"
#include "app/TestApp.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/SdlX11.h"
#include "support/TempDir.h"

namespace {

// The XTest calls, loaded at run time: the library has no headers here.
struct XTest {
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using RelativeMotion = int (*)(Display*, int, int, unsigned long);
    using Key = int (*)(Display*, unsigned, Bool, unsigned long);

    XTest()
    {
        library = dlopen("libXtst.so.6", RTLD_NOW);
        if (!library) return;
        motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
        relativeMotion = reinterpret_cast<RelativeMotion>(dlsym(library, "XTestFakeRelativeMotionEvent"));
        key = reinterpret_cast<Key>(dlsym(library, "XTestFakeKeyEvent"));
        display = XOpenDisplay(nullptr);
        int opcode, event, error;
        if (display && !XQueryExtension(display, "XTEST", &opcode, &event, &error)) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    ~XTest()
    {
        if (display) XCloseDisplay(display);
        if (library) dlclose(library);
    }
    XTest(const XTest&) = delete;
    XTest& operator=(const XTest&) = delete;

    bool usable() const { return display && motion && relativeMotion && key; }

    // The pointer to a point of the screen, as VNC servers move it.
    void moveTo(int x, int y)
    {
        motion(display, -1, x, y, CurrentTime);
        XSync(display, False);
    }
    // The same, as programs place it (xdotool mousemove).
    void warpTo(int x, int y)
    {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
        XSync(display, False);
    }
    // The pointer by a step, as a mouse moves it.
    void moveBy(int dx, int dy)
    {
        relativeMotion(display, dx, dy, CurrentTime);
        XSync(display, False);
    }
    // Gives the window the keyboard: other windows may share the display.
    void focus(NativeWindow* window)
    {
        Display* sdlDisplay = nullptr;
        Window xwindow = 0;
        if (!x11Window(sdlWindow(window), sdlDisplay, xwindow)) return;
        XRaiseWindow(display, xwindow);
        XSetInputFocus(display, xwindow, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    // A key pressed and released at once.
    void tap(KeySym sym)
    {
        unsigned code = XKeysymToKeycode(display, sym);
        key(display, code, True, CurrentTime);
        key(display, code, False, CurrentTime);
        XSync(display, False);
    }

    void* library = nullptr;
    Display* display = nullptr;
    Motion motion = nullptr;
    RelativeMotion relativeMotion = nullptr;
    Key key = nullptr;
};

// Counts the keys that reach the application.
class KeyCountingApp : public TestApp {
public:
    void onKey(int virtualKey, bool down) override
    {
        keyEvents++;
        TestApp::onKey(virtualKey, down);
    }
    int keyEvents = 0;
};

// The ways a pointer is put at a point of the screen.
using Placing = void (XTest::*)(int x, int y);
const struct {
    const char* name;
    Placing place;
} PLACINGS[] = {{"fake absolute motion", &XTest::moveTo}, {"warp", &XTest::warpTo}};

class InputDelivery : public ::testing::Test {
protected:
    static void SetUpTestSuite() { videoReady = initVideoAndEvents(); }

    void SetUp() override
    {
        ASSERT_TRUE(videoReady) << "no display";
        if (!xtest.usable()) GTEST_SKIP() << "SKIPPED: no XTest on this display";
        env.set("XDG_CONFIG_HOME", config.path().string());
        env.set("HOME", config.path().string());
    }
    void TearDown() override
    {
        if (app.getMainWindow() && !app.getMainWindow()->isDestroyed()) app.getMainWindow()->onClose();
        app.closeMainWindow();
    }

    // Dispatches events as they come until done holds, for at most two seconds.
    bool pumpUntil(const std::function<bool()>& done)
    {
        MainWindow& window = *app.getMainWindow();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < end) {
            while (pumpEvent(&window)) {
            }
            if (!done()) waitForEvent(0.05);
        }
        return done();
    }
    // Dispatches what the X server has sent so far.
    void pumpWaiting()
    {
        XSync(xtest.display, False);
        while (eventWaiting()) pumpEvent(app.getMainWindow());
    }

    // A windowed window with mouse look on and the pointer inside it, at its
    // centre (the rectangle's middle on the screen).
    MainWindow& windowWithMouseLook()
    {
        MainWindow& window = *app.openMainWindow(RESTART_WINDOWED);
        ScreenPoint centre = window.getCursorCentre();
        xtest.moveTo(centre.x, centre.y);
        pumpWaiting();
        window.onLButtonDown();
        pumpWaiting();
        app.cameraAngles = {0, 0, 0};
        return window;
    }

    static bool videoReady;
    XTest xtest;
    TempDir config;
    Environment env;
    KeyCountingApp app;
};

bool InputDelivery::videoReady = false;

}  // namespace

TEST_F(InputDelivery, AbsolutePointerMovesEndTheFullscreenSaver)
{
    for (const auto& placing : PLACINGS) {
        MainWindow& window = *app.openMainWindow(RESTART_FULLSCREEN);
        ASSERT_TRUE(window.isMouseCaptured());
        pumpWaiting();
        ASSERT_FALSE(window.isDestroyed());
        for (auto [x, y] : {std::pair{100, 100}, {1000, 700}, {50, 740}, {1010, 10}}) {
            (xtest.*placing.place)(x, y);
            if (pumpUntil([&] { return window.isDestroyed(); })) break;
        }
        EXPECT_TRUE(window.isDestroyed()) << placing.name << " did not end the screensaver";
        app.closeMainWindow();
    }
}

TEST_F(InputDelivery, StepsOfAPointerEndTheFullscreenSaver)
{
    MainWindow& window = *app.openMainWindow(RESTART_FULLSCREEN);
    pumpWaiting();
    ASSERT_FALSE(window.isDestroyed());
    xtest.moveBy(30, 0);
    xtest.moveBy(0, 30);
    EXPECT_TRUE(pumpUntil([&] { return window.isDestroyed(); }));
}

TEST_F(InputDelivery, MouseLookTurnsByTheDifferenceBetweenAbsolutePositions)
{
    for (const auto& placing : PLACINGS) {
        MainWindow& window = windowWithMouseLook();
        ScreenPoint centre = window.getCursorCentre();
        // Speed 5: 0.0025 radians per pixel; right turns the yaw down, down the pitch up.
        (xtest.*placing.place)(centre.x + 20, centre.y - 10);
        EXPECT_TRUE(pumpUntil([&] { return app.cameraAngles.yaw != 0; })) << placing.name << " did not turn the eye";
        (xtest.*placing.place)(centre.x + 10, centre.y + 30);
        pumpUntil([&] { return app.cameraAngles.pitch > 0; });
        EXPECT_FLOAT_EQ(app.cameraAngles.yaw, -0.025f) << placing.name;
        EXPECT_FLOAT_EQ(app.cameraAngles.pitch, 0.075f) << placing.name;
        EXPECT_EQ(app.cameraAngles.roll, 0.0f) << placing.name;
        window.onClose();
        app.closeMainWindow();
    }
}

TEST_F(InputDelivery, MouseLookTurnsByTheStepsOfAPointerOnce)
{
    windowWithMouseLook();
    xtest.moveBy(40, 0);
    ASSERT_TRUE(pumpUntil([&] { return app.cameraAngles.yaw != 0; })) << "a step did not turn the eye";
    xtest.moveBy(0, -20);
    pumpUntil([&] { return app.cameraAngles.pitch != 0; });
    // A step moves the pointer too: it counts once.
    pumpWaiting();
    EXPECT_FLOAT_EQ(app.cameraAngles.yaw, -0.1f);
    EXPECT_FLOAT_EQ(app.cameraAngles.pitch, -0.05f);
}

TEST_F(InputDelivery, KeyTappedWithinAFrameActsInTheNextFrame)
{
    MainWindow& window = *app.openMainWindow(RESTART_WINDOWED);
    pumpWaiting();
    app.cameraPosition = {500, 20, -30};
    app.frameTime = 1.0f / 60;
    // Both the press and the release reach the window before the frame.
    xtest.focus(window.getNativeWindow());
    xtest.tap(XK_Return);
    ASSERT_TRUE(pumpUntil([&] { return app.keyEvents == 2; })) << "no Return came";
    EXPECT_FALSE(window.isDestroyed());
    app.updateControls();
    EXPECT_EQ(app.cameraPosition.x, 0.0f) << "the tap of Enter did not put the eye back at the start";
    EXPECT_EQ(app.cameraPosition.z, 0.0f);
}
