// The main window on a real display: settings, modes, keys, mouse, restarts
// and the main loop. The application draws nothing (no GL context).
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/Environment.h"
#include "app/TestApp.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "platform/RegistryKey.h"
#include "platform/Display.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/SdlX11.h"
#include "support/TempDir.h"
#include "ui/DisplayModeList.h"

namespace {

// Opens real windows and drives them through their input handlers, then checks the window's state,
// the counters the test application keeps and the settings left on disk. Settings are stored
// before a window opens, because it reads them while opening. A close caused by input or by failed
// graphics may still wait as an event, so the tests pump before asking whether the window is
// destroyed, while a direct onClose destroys it at once. Some tests own the window they open;
// others let the application hold it, which the main loop and mode switches need.
const uint32_t MISSING = 0xdeadbeef;

class MainWindowTest : public ::testing::Test {
protected:
    // Video starts once for the whole suite. The outcome is kept in a static so that SetUp can
    // fail a test with a reason instead of letting it run into a missing display.
    static void SetUpTestSuite() { videoReady = initVideoAndEvents(); }

    void SetUp() override
    {
        ASSERT_TRUE(videoReady) << "no display";
        // Has to come before a window opens: settings are then read from and written to the
        // temporary directory, not the user's own configuration.
        env.set("XDG_CONFIG_HOME", config.path().string());
        env.set("HOME", config.path().string());
        int sw = 0, sh = 0;
        ASSERT_TRUE(desktopSize(sw, sh));
        // The rectangle expected wherever a test stores none, or stores one the window must
        // refuse.
        centred = defaultWindowRect(sw, sh);
    }

    // Dispatches every waiting event to the window. pumpEvent's false may
    // end one round of polling left open by an earlier loop, not the queue.
    static void pump(MainWindow& window)
    {
        // eventWaiting decides when to stop, not pumpEvent's result. The bound of 1000 keeps a
        // stream of events that does not dry up from hanging the test.
        for (int i = 0; i < 1000 && eventWaiting(); i++) pumpEvent(&window);
    }

    // Call it before opening the window that should see the value. A failed assertion here leaves
    // just this helper; the test itself goes on.
    static void store(const char* name, uint32_t value)
    {
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        key.setDword(name, value);
    }

    // Gives MISSING when the key cannot be opened or holds no such value, so a test can tell "not
    // written" from a stored zero.
    static uint32_t stored(const char* name)
    {
        RegistryKey key;
        uint32_t value = MISSING;
        if (key.open(SETTINGS_KEY) == REGISTRY_OK) key.readDword(name, value);
        return value;
    }

    static bool videoReady;
    TempDir config;
    Environment env;
    // Declared after the directory and the environment, so it is destroyed before them.
    TestApp app;
    WindowRect centred = {};
};

bool MainWindowTest::videoReady = false;

}  // namespace

TEST_F(MainWindowTest, WindowedWindowWithDefaultsWritesItsRectangleOnClose)
{
    // A request left pending would look like a wish to switch modes when this window closes;
    // opening the window must clear it.
    app.requestRestart(RESTART_WINDOWED);
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    EXPECT_EQ(app.getRestartMode(), RESTART_NONE);
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_FALSE(window.isMouseCaptured());
    EXPECT_EQ(window.getPreferences().windowRect.left, centred.left);
    EXPECT_EQ(window.getPreferences().windowRect.bottom, centred.bottom);
    EXPECT_EQ(window.getCursorCentre().x, rectCentre(centred).x);
    EXPECT_TRUE(window.isGraphicsReady());
    EXPECT_NE(window.getUserInterface(), nullptr);
    EXPECT_EQ(app.loadCalls, 1);
    // The viewport has the full size of the rectangle, so the stored rectangle measures the
    // drawing area.
    EXPECT_EQ(app.viewportWidth, centred.right - centred.left);
    EXPECT_EQ(app.viewportHeight, centred.bottom - centred.top);

    // Closing unloads, shuts the graphics down and writes the settings within the call, so no
    // pumping is needed before the checks.
    window.onClose();
    EXPECT_TRUE(window.isDestroyed());
    EXPECT_EQ(app.unloadCalls, 1);
    EXPECT_EQ(app.exitAPICalls, 1);
    EXPECT_EQ(stored("WindowedLeft"), uint32_t(centred.left));
    EXPECT_EQ(stored("WindowedTop"), uint32_t(centred.top));
    EXPECT_EQ(stored("WindowedRight"), uint32_t(centred.right));
    EXPECT_EQ(stored("WindowedBottom"), uint32_t(centred.bottom));
    EXPECT_EQ(stored("MouseSpeed"), 5u);
}

TEST_F(MainWindowTest, StoredPreferencesAreRead)
{
    store("WindowedLeft", 10);
    store("WindowedTop", 20);
    store("WindowedRight", 410);
    store("WindowedBottom", 320);
    store("MouseSpeed", 7);
    // A 2 rather than a 1: the setting must read as true for a nonzero value other than 1.
    store("InvertMouse", 2);
    store("ShowDebugInfo", 1);
    store("FSAALevel", 4);
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    EXPECT_EQ(window.getPreferences().windowRect.left, 10);
    EXPECT_EQ(window.getPreferences().windowRect.right, 410);
    // The middle of the stored rectangle: (10 + 410) / 2 = 210 across and (20 + 320) / 2 = 170
    // down.
    EXPECT_EQ(window.getCursorCentre().x, 210);
    EXPECT_EQ(window.getCursorCentre().y, 170);
    EXPECT_EQ(window.getPreferences().mouseSpeed, 7);
    EXPECT_TRUE(window.getPreferences().invertMouse);
    EXPECT_EQ(window.getPreferences().fsaaLevel, 4);
    EXPECT_TRUE(app.showDebugInfo);
    EXPECT_EQ(app.viewportWidth, 400);
}

TEST_F(MainWindowTest, StoredRectangleOfNoSaneSizeOrPlaceFallsBackToTheDefault)
{
    // The first has its right edge (100) left of its left edge (500). The second is 15 by 15
    // pixels at the top of the signed range. The third has a sensible 800 by 600 size, but its
    // corner is the lowest signed 32-bit value, far from any screen; there, only the place is
    // wrong.
    const char* rectangles[] = {
        "\"WindowedLeft\"=dword:000001f4\n\"WindowedRight\"=dword:00000064\n",  // no area
        "\"WindowedLeft\"=dword:7ffffff0\n\"WindowedTop\"=dword:7ffffff0\n"
        "\"WindowedRight\"=dword:7fffffff\n\"WindowedBottom\"=dword:7fffffff\n",
        "\"WindowedLeft\"=dword:80000000\n\"WindowedTop\"=dword:80000000\n"
        "\"WindowedRight\"=dword:80000320\n\"WindowedBottom\"=dword:80000258\n",
    };
    for (const char* rectangle : rectangles) {
        std::filesystem::create_directories(config.path() / "Zorva");
        // Writes the settings file directly, replacing its whole content, so values from the
        // previous rectangle do not linger. The stream is a temporary, closed at the end of this
        // statement and thus flushed before the window reads the file.
        std::ofstream(config.path() / "Zorva/settings.reg")
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n" << rectangle;
        const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
        MainWindow& window = *windowOwned;
        EXPECT_EQ(window.getPreferences().windowRect.left, centred.left) << rectangle;
        EXPECT_EQ(window.getPreferences().windowRect.top, centred.top) << rectangle;
        EXPECT_EQ(window.getPreferences().windowRect.right, centred.right) << rectangle;
        EXPECT_EQ(window.getPreferences().windowRect.bottom, centred.bottom) << rectangle;
        EXPECT_EQ(window.getCursorCentre().x, rectCentre(centred).x) << rectangle;
    }
}

TEST_F(MainWindowTest, FullscreenWindowKeepsTheWindowedRectangleOnClose)
{
    // Only the left edge is stored. After the close it must still be 10 and the right edge still
    // absent, which shows that the rectangle was not written at all.
    store("WindowedLeft", 10);
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openFullscreen(&app);
    MainWindow& window = *windowOwned;
    ASSERT_TRUE(window.isFullscreen()) << "the display offers no fullscreen mode";
    const WindowPreferences& p = window.getPreferences();
    const DisplayModeList* modes = window.getDisplayModes();
    ASSERT_NE(modes, nullptr);
    const int chosen = modes->closestMode(p.width, p.height, 32, 85);
    ASSERT_GE(chosen, 0);
    const DisplayMode& mode = modes->getMode(chosen);
    // With another mode the window would cover that mode's size, and the comparison with the
    // preferred width below would not hold. The next test covers that situation.
    if (mode.width != p.width || mode.height != p.height)
        GTEST_SKIP() << "SKIPPED: the display has no " << p.width << "x" << p.height << " mode";
    EXPECT_TRUE(window.isMouseCaptured());
    EXPECT_EQ(window.getPreferences().windowRect.left, 0);
    EXPECT_EQ(window.getPreferences().windowRect.right, window.getPreferences().width);
    EXPECT_EQ(window.getUserInterface(), nullptr);
    window.onClose();
    // In memory the left edge is 0 while fullscreen. Writing it back would lose the place of the
    // windowed window. Other settings, such as the mouse speed, are still saved.
    EXPECT_EQ(stored("WindowedLeft"), 10u);
    EXPECT_EQ(stored("WindowedRight"), MISSING);
    EXPECT_EQ(stored("MouseSpeed"), 5u);
}

TEST_F(MainWindowTest, FullscreenCoversTheModeTheScreenIsSwitchedTo)
{
    store("Width", 640);
    store("Height", 480);
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openFullscreen(&app);
    MainWindow& window = *windowOwned;
    ASSERT_TRUE(window.isFullscreen()) << "the display offers no fullscreen mode";
    const DisplayModeList* modes = window.getDisplayModes();
    ASSERT_NE(modes, nullptr);
    int chosen = modes->closestMode(640, 480, 32, 85);
    ASSERT_GE(chosen, 0);
    const DisplayMode& mode = modes->getMode(chosen);
    // The counterpart of the skip in the test before: this one needs a display that lacks 640x480,
    // so that the preferred size and the mode's size differ.
    if (mode.width == 640 && mode.height == 480) GTEST_SKIP() << "SKIPPED: the display has the mode asked for";
    // The preference stays as stored; the window takes the mode's size.
    EXPECT_EQ(window.getPreferences().width, 640);
    const WindowRect& rect = window.getPreferences().windowRect;
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, mode.width);
    EXPECT_EQ(rect.bottom, mode.height);
    EXPECT_EQ(app.viewportWidth, mode.width);
    EXPECT_EQ(app.viewportHeight, mode.height);
}

TEST_F(MainWindowTest, FullscreenFrameRateAndScreenshotKeysKeepTheWindow)
{
    MainWindow& window = *app.openMainWindow(RESTART_FULLSCREEN);
    // Space (32) and F9 (120) are the keys a fullscreen window acts on without ending. Between
    // them they turn the frame rate on and take one screenshot.
    window.onKeyDown(32);
    window.onKeyUp(32);
    window.onKeyDown(120);
    window.onKeyUp(120);
    pump(window);
    EXPECT_FALSE(window.isDestroyed());
    EXPECT_TRUE(app.showFps);
    EXPECT_EQ(app.screenshots, 1);

    // A key with no such role ends the fullscreen window.
    window.onKeyDown('A');
    pump(window);
    EXPECT_TRUE(window.isDestroyed());
}

TEST_F(MainWindowTest, AFullscreenWindowDroppedWithoutACloseEndsMouseLook)
{
    // Left on, the pointer grab and the motion it makes reach the windows after it.
    app.openMainWindow(RESTART_FULLSCREEN);
    ASSERT_TRUE(app.getMainWindow()->isMouseCaptured());
    app.closeMainWindow();
    // Asks SDL itself, since relative mode is global to it and the window is already gone. onClose
    // was not called, so dropping the window has to release the pointer.
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(MainWindowTest, FullscreenMouseMotionAddsUpUntilItCloses)
{
    MainWindow& window = *app.openMainWindow(RESTART_FULLSCREEN);
    // Speed 5: 0.0025 radians per pixel, closing above 0.1.
    for (int i = 0; i < 6; i++) window.onMouseMove(5, 0);
    // Six moves of 5 pixels make 30 * 0.0025 = 0.075, still below 0.1. The motion counts towards
    // closing but does not turn the camera.
    pump(window);
    EXPECT_FALSE(window.isDestroyed());
    EXPECT_EQ(app.cameraAngles.yaw, 0.0f);
    // 15 pixels add 0.0375. The two axes are summed: 0.075 + 0.0375 = 0.1125 passes 0.1, although
    // neither does alone, and the straight-line distance of about 0.084 would not either.
    window.onMouseMove(0, -15);
    pump(window);
    EXPECT_TRUE(window.isDestroyed());
}

TEST_F(MainWindowTest, WindowedEscapeFirstReleasesTheMouse)
{
    MainWindow& window = *app.openMainWindow(RESTART_WINDOWED);
    window.onMouseMove(10, 4);  // not captured: ignored
    EXPECT_EQ(app.cameraAngles.yaw, 0.0f);
    window.onLButtonDown();
    EXPECT_TRUE(window.isMouseCaptured());
    window.onMouseMove(10, 4);
    // 10 pixels to the right give 10 * 0.0025 = 0.025, taken off the yaw; 4 pixels down give 0.01,
    // added to the pitch. The move made before the capture must not show up here.
    EXPECT_FLOAT_EQ(app.cameraAngles.yaw, -0.025f);
    EXPECT_FLOAT_EQ(app.cameraAngles.pitch, 0.01f);
    EXPECT_EQ(app.cameraAngles.roll, 0.0f);

    // Escape (27) has two stages: with the mouse captured it only lets go of it, and the next
    // press closes the window.
    window.onKeyDown(27);
    pump(window);
    EXPECT_FALSE(window.isMouseCaptured());
    EXPECT_FALSE(window.isDestroyed());
    window.onKeyDown('A');  // windowed: other keys do not close
    pump(window);
    EXPECT_FALSE(window.isDestroyed());
    window.onKeyDown(27);
    pump(window);
    EXPECT_TRUE(window.isDestroyed());
}

TEST_F(MainWindowTest, AltEnterAsksForTheOtherModeOnce)
{
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    // Three near misses that must not switch modes: a repeat from holding Alt+Enter down, Alt with
    // another key, and Enter without the Alt flag. If repeats counted, holding the keys would keep
    // flipping between the modes.
    window.onSysKeyDown(13, KEYFLAG_ALT | KEYFLAG_REPEAT);
    window.onSysKeyDown('A', KEYFLAG_ALT);
    window.onSysKeyDown(13, 0);
    pump(window);
    EXPECT_EQ(app.getRestartMode(), RESTART_NONE);
    EXPECT_FALSE(window.isDestroyed());
    window.onSysKeyDown(13, KEYFLAG_ALT);
    pump(window);
    EXPECT_EQ(app.getRestartMode(), RESTART_FULLSCREEN);
    EXPECT_TRUE(window.isDestroyed());

    // The request from the first window is still set here. It has to be replaced by the opposite
    // one, so the same keys lead back to windowed mode.
    const std::unique_ptr<MainWindow> fullOwned = MainWindow::openFullscreen(&app);
    MainWindow& full = *fullOwned;
    full.onSysKeyDown(13, KEYFLAG_ALT);
    pump(full);
    EXPECT_EQ(app.getRestartMode(), RESTART_WINDOWED);
    EXPECT_TRUE(full.isDestroyed());
}

TEST_F(MainWindowTest, FailedGraphicsCloseTheWindow)
{
    app.initAPIResult = false;
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    EXPECT_FALSE(window.isGraphicsReady());
    // Loading is not tried once the graphics failed, so nothing is unloaded either. exitAPI still
    // runs once, to clean up after the failed start.
    EXPECT_EQ(app.loadCalls, 0);
    pump(window);
    EXPECT_TRUE(window.isDestroyed());
    EXPECT_EQ(app.unloadCalls, 0);
    EXPECT_EQ(app.exitAPICalls, 1);

    app.initAPIResult = true;
    app.loadResult = false;
    const std::unique_ptr<MainWindow> secondOwned = MainWindow::openWindowed(&app);
    MainWindow& second = *secondOwned;
    pump(second);
    EXPECT_TRUE(second.isDestroyed());
    // The counter runs on from the first window: a load that failed is not paired with an unload
    // in either case.
    EXPECT_EQ(app.unloadCalls, 0);
}

TEST_F(MainWindowTest, RunReplacesTheWindowAndKeepsTime)
{
    float timeBeforeRestart = 0;
    bool windowedLater = false;
    // Runs inside the main loop. Frame 3 asks for the other mode, frame 6 looks at the window
    // after time for the replacement, and returning false asks for the close.
    app.onDraw = [&](TestApp& a) {
        if (a.frames == 3) {
            timeBeforeRestart = a.time;
            a.getMainWindow()->onSysKeyDown(13, KEYFLAG_ALT);
        }
        if (a.frames == 6) windowedLater = !a.getMainWindow()->isFullscreen();
        return a.frames < 8;  // the eighth frame closes the window
    };
    ASSERT_NE(app.InitInstance(""), 0);
    EXPECT_TRUE(app.getMainWindow()->isFullscreen());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.getMainWindow(), nullptr);
    EXPECT_EQ(app.frames, 9);
    EXPECT_TRUE(windowedLater);
    EXPECT_GT(timeBeforeRestart, 0.0f);
    // Scene time continues from the first window rather than starting again at zero.
    EXPECT_GT(app.time, timeBeforeRestart);
    // The graphics are started and shut down once per window, while the application's own exit
    // runs once for the whole run.
    EXPECT_EQ(app.initAPICalls, 2);
    EXPECT_EQ(app.exitAPICalls, 2);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(stored("LeftKey"), 37u);
    EXPECT_NE(stored("WindowedLeft"), MISSING);
}

TEST_F(MainWindowTest, RunDrawsNothingWhileTheWindowIsHiddenAndTheSceneWaitsForIt)
{
    using Clock = std::chrono::steady_clock;
    // Pairs the wall clock with the scene's time for one drawn frame, so the two can be compared
    // across the hidden period.
    struct Frame {
        Clock::time_point at;
        double time;
    };
    std::vector<Frame> frames;
    // Set by the other client before it unmaps the window and before it maps it again.
    std::atomic<Clock::rep> hiddenAt{0}, shownAt{0};
    std::atomic<bool> hostFailed{false};
    // The atomics carry raw clock ticks between the threads, with 0 meaning "not yet"; this turns
    // them back into a time point.
    auto when = [](const std::atomic<Clock::rep>& at) { return Clock::time_point(Clock::duration(at.load())); };
    std::thread host;
    // Another client unmaps the window and maps it again 0.8 s later, as a
    // window manager does for a minimized window.
    app.onDraw = [&](TestApp& a) {
        frames.push_back({Clock::now(), a.time});
        // One entry is added per call, so the size is 3 just once and a single thread is started.
        if (frames.size() == 3) {
            Display* sdlDisplay = nullptr;
            Window xwindow = 0;
            if (!x11Window(sdlWindow(a.getMainWindow()->getNativeWindow()), sdlDisplay, xwindow)) return false;
            // The thread refers to this test's local variables, so it must be joined before they
            // go out of scope; the window id is copied. It opens its own connection to act as a
            // separate client.
            host = std::thread([&hiddenAt, &shownAt, &hostFailed, xwindow] {
                Display* display = XOpenDisplay(nullptr);
                if (!display) {
                    hostFailed = true;
                    return;
                }
                // Taken before the unmap request, so a frame drawn while the request is on its way
                // counts as drawn after hiding. XSync then makes sure the server has handled the
                // request before the wait starts.
                hiddenAt = Clock::now().time_since_epoch().count();
                XUnmapWindow(display, xwindow);
                XSync(display, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                // Taken before the map request, so the first frame drawn for the returned window
                // cannot carry an earlier time than this.
                shownAt = Clock::now().time_since_epoch().count();
                XMapWindow(display, xwindow);
                XSync(display, False);
                XCloseDisplay(display);
            });
        }
        // A tenth of a second of frames once the window is back.
        if (hostFailed) return false;
        return frames.size() <= 3 || shownAt == 0 || frames.back().at < when(shownAt) + std::chrono::milliseconds(100);
    };
    ASSERT_NE(app.InitInstance(""), 0);
    EXPECT_EQ(app.Run(), 0);
    if (host.joinable()) host.join();
    // Still 0 if the thread never started or could not connect to the display.
    ASSERT_NE(shownAt, 0) << "the other client could not reach the window";

    // Frames stop once the loop has seen the window go, and start again when
    // it is back; the scene's time moves on only while frames are drawn.
    size_t firstShown = 0;
    while (firstShown < frames.size() && frames[firstShown].at < when(shownAt)) firstShown++;
    ASSERT_LT(firstShown, frames.size()) << "no frame after the window came back";
    // The first three frames were recorded before the thread existed, so they lie before shownAt.
    ASSERT_GE(firstShown, 3u);
    const Frame& lastBefore = frames[firstShown - 1];
    const Frame& back = frames[firstShown];
    // The loop gets up to 0.25 s to notice the unmapping. The value is negative if no frame was
    // drawn after it.
    const double drawnAfterHiding = std::chrono::duration<double>(lastBefore.at - when(hiddenAt)).count();
    EXPECT_LT(drawnAfterHiding, 0.25) << "frames were drawn while the window was hidden";
    const double wall = std::chrono::duration<double>(back.at - lastBefore.at).count();
    // With the window hidden for 0.8 s and at most 0.25 s of late frames, the gap is at least 0.55
    // s.
    EXPECT_GT(wall, 0.5);
    EXPECT_LT(back.time - lastBefore.time, wall / 2) << "the hidden time moved the scene on";
}

// Pumps until the window is destroyed, within a bound: SDL may answer "no
// event" once before a queued one.
static bool closes(MainWindow& window)
{
    // Unlike pump, it retries after a false without asking eventWaiting, and stops as soon as the
    // window is destroyed.
    for (int i = 0; i < 100 && !window.isDestroyed(); i++) pumpEvent(&window);
    return window.isDestroyed();
}

TEST_F(MainWindowTest, FullscreenEndsOnEverySystemKeyAndButton)
{
    const int alt = KEYFLAG_ALT;
    struct Case {
        const char* what;
        std::function<void(MainWindow&)> input;
    };
    const Case cases[] = {
        {"Alt released alone",
         [&](MainWindow& w) {
             // Press, held-key repeat, then release: Alt with no other key in between ends the
             // window.
             w.onSysKeyDown(18, alt);
             w.onSysKeyDown(18, alt | KEYFLAG_REPEAT);
             w.onKeyUp(18);
         }},
        {"F10", [](MainWindow& w) { EXPECT_TRUE(w.onSysKeyDown(121, 0)); }},
        {"Alt+Tab", [&](MainWindow& w) { w.onSysKeyDown(18, alt); w.onSysKeyDown(9, alt); }},
        {"Alt+F4", [&](MainWindow& w) { EXPECT_TRUE(w.onSysKeyDown(115, alt)); }},
        {"left button", [](MainWindow& w) { w.onLButtonDown(); }},
        {"right button", [](MainWindow& w) { w.onOtherButtonDown(); }},
    };
    for (const Case& c : cases) {
        MainWindow& full = *app.openMainWindow(RESTART_FULLSCREEN);
        ASSERT_TRUE(full.isFullscreen()) << c.what;
        c.input(full);
        EXPECT_TRUE(closes(full)) << c.what;
        // These inputs end the program's window; they must not leave a request to reopen it in
        // another mode.
        EXPECT_EQ(app.getRestartMode(), RESTART_NONE) << c.what;
    }

    // The frame-rate and screenshot keys keep it running with Alt too, and Alt
    // that came with them does not end it when released.
    MainWindow& full = *app.openMainWindow(RESTART_FULLSCREEN);
    // F9 and Space arrive between the press and the release of Alt, so that release no longer
    // counts as Alt alone.
    full.onSysKeyDown(18, alt);
    full.onSysKeyDown(120, alt);
    full.onKeyUp(120);
    full.onSysKeyDown(32, alt);
    full.onKeyUp(18);
    pump(full);
    EXPECT_FALSE(full.isDestroyed());
    // The application is shared with the cases above, so a count of 1 also shows that none of them
    // took a screenshot.
    EXPECT_EQ(app.screenshots, 1);
    EXPECT_TRUE(app.showFps);
    // Alt+Enter still switches to the window.
    full.onSysKeyDown(18, alt);
    EXPECT_TRUE(full.onSysKeyDown(13, alt));
    full.onKeyUp(18);
    EXPECT_TRUE(closes(full));
    EXPECT_EQ(app.getRestartMode(), RESTART_WINDOWED);
}

TEST_F(MainWindowTest, WindowedSystemKeysAreTheSystemsButAltEnterAndBindings)
{
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    // False means the window leaves the key to the system, which keeps its usual meaning in
    // windowed mode.
    EXPECT_FALSE(window.onSysKeyDown(115, KEYFLAG_ALT)) << "Alt+F4";
    EXPECT_FALSE(window.onSysKeyDown(121, 0)) << "F10";
    EXPECT_FALSE(window.onSysKeyDown('P', KEYFLAG_ALT)) << "a menu's letter";
    EXPECT_FALSE(window.onSysKeyDown(18, KEYFLAG_ALT)) << "Alt";
    window.onKeyUp(18);
    window.onOtherButtonDown();
    // Binding F10 makes the window claim the key it passed on a moment ago.
    app.bindings.screenshotKey = 121;
    EXPECT_TRUE(window.onSysKeyDown(121, 0)) << "F10 bound";
    EXPECT_EQ(app.screenshots, 1);
    // The repeat is claimed, so the system does not act on it, but it neither switches modes nor
    // closes the window.
    EXPECT_TRUE(window.onSysKeyDown(13, KEYFLAG_ALT | KEYFLAG_REPEAT));
    pump(window);
    EXPECT_FALSE(window.isDestroyed());
}

TEST_F(MainWindowTest, SessionEndKeepsWhatTheCloseKeeps)
{
    const std::unique_ptr<MainWindow> windowOwned = MainWindow::openWindowed(&app);
    MainWindow& window = *windowOwned;
    // Changed after opening, so finding 119 in the settings proves they were saved by the session
    // end.
    app.bindings.screenshotKey = 119;
    window.onSessionEnding();
    EXPECT_FALSE(window.isDestroyed());
    EXPECT_EQ(stored("WindowedLeft"), uint32_t(centred.left));
    EXPECT_EQ(stored("WindowedBottom"), uint32_t(centred.bottom));
    EXPECT_EQ(stored("MouseSpeed"), 5u);
    EXPECT_EQ(stored("ScreenshotKey"), 119u);
}

TEST_F(MainWindowTest, AWindowThatCannotLoadFailsTheRun)
{
    app.loadResult = false;
    app.openMainWindow(RESTART_WINDOWED);
    EXPECT_FALSE(app.getMainWindow()->isGraphicsReady());
    // The failed load is reported through the exit code, before the window has been closed.
    EXPECT_EQ(app.getExitCode(), 1);
    EXPECT_TRUE(closes(*app.getMainWindow()));
    app.closeMainWindow();
}
