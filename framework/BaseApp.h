#pragma once
// The application object: main loop, frame timing, camera input and the
// hooks through which a concrete application draws.
//
// BaseApp.cpp: life cycle, main loop, overlays, demos; BaseAppInput.cpp: camera
// input; BaseAppGraphics.cpp: the graphics hooks on OpenGL;
// BaseAppCommands.cpp: the console commands; BaseAppScreenshot.cpp:
// screenshots and savePicture.
#include <cstdint>
#include <memory>

#include "core/Math.h"
#include "core/String.h"
#include "framework/Demo.h"
#include "framework/FramePacer.h"
#include "platform/Paths.h"
#include "platform/PixelFormatRequest.h"
#include "ui/InterfaceView.h"
#include "ui/KeyBindings.h"

class MainWindow;
class Renderer;
struct NativeWindow;

// Eye orientation in radians.
struct EulerAngles {
    float pitch;
    float yaw;
    float roll;
};

// Restart requests.
enum { RESTART_NONE = 0, RESTART_FULLSCREEN = 2, RESTART_WINDOWED = 3 };

class BaseApp {
public:
    BaseApp();
    virtual ~BaseApp();
    BaseApp(const BaseApp&) = delete;
    BaseApp& operator=(const BaseApp&) = delete;

    // Life cycle. commandLine is the arguments after the program name.
    // InitInstance returns nonzero to run the loop; Run and ExitInstance
    // return the exit code; OnIdle renders one frame and returns nonzero.
    virtual int InitInstance(const char* commandLine);
    virtual int Run();
    virtual int OnIdle(long idleCount);
    virtual int ExitInstance();
    // Instead of InitInstance when a screensaver host (XScreenSaver) gives
    // the X window to draw into; returns nonzero to run the loop.
    // frameDelay: the pause between frames in microseconds.
    int InitHosted(unsigned long hostWindow, bool showFrameRate, long frameDelay);

    // Hooks, in slot order.
    virtual void getPixelFormatRequest(PixelFormatRequest& request) = 0;
    virtual void resetCamera();
    virtual void onKey(int virtualKey, bool down);
    virtual void onMouseMove(float dPitch, float dYaw, float dRoll);
    virtual void getAPIErrors(String& errors);
    virtual void updateControls();
    virtual void setCameraPosition(const vec3& position);
    virtual bool beginDemoRecording(const char* path);
    virtual void recordDemoFrame();
    virtual void endDemoRecording();
    virtual bool loadDemo(const char* path);
    virtual void setViewport(int width, int height);
    virtual bool processCommand(const char* command, String& response);
    virtual void chooseDisplayMode(int& width, int& height, int& bitsPerPixel, int& refreshRate);
    virtual bool initAPI(MainWindow* window, int fsaaLevel, bool fullscreen, int refreshRate);
    virtual bool init();
    virtual bool exit();
    virtual bool load();
    virtual bool unload();
    virtual void beginFrame();
    virtual bool drawFrame();
    virtual void endFrame();
    virtual bool exitAPI(MainWindow* window);
    virtual void screenshot();
    // Saves the current colour buffer, width x height, as an image file whose
    // name's extension picks the format.
    static bool savePicture(const char* path, int width, int height);
    virtual void drawText(const char* text, float x, float y, float charWidth, float charHeight);

    // One frame of demo playback; updateControls calls it while a demo plays.
    void playDemoFrame();
    // A problem the user did not ask about by a command: on standard error
    // and in the console, when there is one.
    void report(const String& problem);

    // Restart requests have one owner: a window asks for one and closes,
    // and the main loop builds the new window once the old one is gone.
    void requestRestart(int mode) { restartMode = mode; }
    int getRestartMode() const { return restartMode; }

    // The current main window, owned; null between windows. openMainWindow
    // replaces it with a new one for request (RESTART_FULLSCREEN or
    // RESTART_WINDOWED), closeMainWindow deletes it.
    MainWindow* getMainWindow() const { return mainWindow.get(); }
    MainWindow* openMainWindow(int request);
    void closeMainWindow();

    // Exit status when the program cannot start or its graphics failed.
    int getExitCode() const { return exitCode; }
    // Drawing into a host's window: input and settings belong to the host.
    bool isHosted() const { return hosted; }
    // Graphics context, from initAPI to exitAPI: the window drawn into and the GL context.
    NativeWindow* getGLWindow() const { return glWindow; }
    void* getGLContext() const { return glContext; }
    // The platform's views of a windowed window's interface; none: the
    // interface is kept but not drawn.
    void setInterfaceViews(InterfaceViewFactory factory) { interfaceViews = factory; }
    InterfaceViewFactory getInterfaceViews() const { return interfaceViews; }
    // Starts frame timing at a tick rate (ticks per second) from now.
    void startFrameClock(uint64_t ticksPerSecond);
    // The frame-rate limit of a screensaver's host: a pause of seconds after
    // each frame (0: none), in place of the limit a window sets from its
    // display.
    void pauseBetweenFrames(double seconds);
    // What a window asks for: its display's refresh interval. With vertical
    // sync the swap waits as long, so the limit then never holds a frame back.
    void followDisplay(double refreshInterval);
    // A data file's path: name (such as "Textures/font2.dds") in the data
    // directory, or name as it is before the run has found that directory.
    String dataFile(const char* name) const;
    // Says in a message box that a data file (name, in the data directory,
    // a what such as "texture") cannot be read, and where it was looked for.
    void reportUnreadableDataFile(const char* what, const char* name) const;

    String debugText;
    Renderer* renderer = nullptr;
    int fontTexture = -1;
    vec3 cameraPosition = {0, 0, 0};
    EulerAngles cameraAngles = {0, 0, 0};
    mat4 projection = {};
    mat4 view = {};
    float frameTime = 0;
    // Seconds since the run began, accumulated in double precision: a float
    // stops advancing after days.
    double time = 0;
    bool keys[256] = {};
    // Keys pressed since the last frame's controls, held or not: a press
    // released before the next frame still acts for one frame.
    bool keysPressed[256] = {};
    bool showFps = false;
    bool showDebugInfo = false;
    KeyBindings bindings;
    Demo demo;

protected:
    // Free-flight speed in world units per second.
    float moveSpeed = 1024;

private:
    // Data directory, processor timing, the stored bindings, no overlays yet.
    void prepare();
    // The eye at its start, time 0, the tick counter read.
    void startClock();
    // Reports why the program cannot start (reason, else the platform's
    // error) and gives InitInstance's "end" result with exit status 1.
    int failToStart(const char* what, String reason);
    // What InitInstance and InitHosted share once the display is open: the
    // frame-rate overlay, the init hook, the first window (fullscreen, or
    // over hostWindow when hosted), the clock. Returns their result.
    int startRun(bool showFrameRate, unsigned long hostWindow);
    // window becomes the main window; one whose graphics could not start
    // (or load) gives exit status 1.
    void setMainWindow(std::unique_ptr<MainWindow> window);
    // Font texture, replace combine and alpha blending for the overlays.
    void setTextState();
    // The demo file's first failed write, once.
    void reportDemoWriteFailure();

    std::unique_ptr<MainWindow> mainWindow;
    int exitCode = 0;
    bool hosted = false;
    int restartMode = RESTART_NONE;
    uint64_t cpuFrequency = 0;
    uint64_t previousTicks = 0;
    uint64_t currentTicks = 0;
    NativeWindow* glWindow = nullptr;
    void* glContext = nullptr;
    InterfaceViewFactory interfaceViews = nullptr;
    FramePacer pacer;
    bool framePacingFixed = false;
    // Where the data files are; empty: relative to the current directory.
    String dataFolder;
    DataSearch dataSearch;
};
