#pragma once
// The application object: main loop, frame timing, camera input and the
// hooks through which a concrete application draws.
#include <cstdint>
#include <cstdio>

#include "framework/Math.h"
#include "renderer/PixelFormatRequest.h"
#include "ui/String.h"

struct SDL_Window;
class MainWindow;
class Renderer;

// Eye orientation in radians.
struct EulerAngles {
    float pitch;
    float yaw;
    float roll;
};

// One recorded eye pose: a demo file is a headerless run of these, 20 bytes each.
struct DemoRecord {
    vec3 position;
    float pitch;
    float yaw;
};
static_assert(sizeof(DemoRecord) == 20, "demo records are five packed floats");

// Restart requests kept in restartMode.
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
    int InitHosted(unsigned long hostWindow, bool showFrameRate);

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

    // One frame of demo playback; updateControls calls it while demoPlaying.
    void playDemoFrame();

    // The current main window, owned; null between windows.
    MainWindow* mainWindow = nullptr;
    // Exit status when the program cannot start (no display).
    int exitCode = 0;
    // Drawing into a host's window: input and settings belong to the host.
    bool hosted = false;

    String debugText;
    int restartMode = RESTART_NONE;
    Renderer* renderer = nullptr;
    int fontTexture = -1;
    vec3 cameraPosition = {0, 0, 0};
    EulerAngles cameraAngles = {0, 0, 0};
    mat4 projection = {};
    mat4 view = {};
    uint64_t cpuFrequency = 0;
    uint64_t previousTicks = 0;
    uint64_t currentTicks = 0;
    float frameTime = 0;
    float time = 0;
    float moveSpeed = 1024;
    bool keys[256] = {};
    bool showFps = false;
    bool showDebugInfo = false;

    bool demoRecording = false;
    bool demoPlaying = false;
    FILE* demoFile = nullptr;
    DemoRecord* demoRecords = nullptr;
    int demoRecordCount = 0;
    int demoPosition = 0;

    // Key bindings, virtual-key codes.
    int leftKey = 37;
    int rightKey = 39;
    int upKey = 17;
    int downKey = 16;
    int forwardsKey = 38;
    int backwardsKey = 40;
    int resetKey = 13;
    int screenshotKey = 120;
    int showFpsKey = 32;
    int consoleKey = 9;
    int demoToggleKey = 70;

    // Graphics context, from initAPI to exitAPI: the window drawn into and the GL context.
    SDL_Window* glWindow = nullptr;
    void* glContext = nullptr;

private:
    // Working directory, processor timing, the stored bindings, no overlays yet.
    void prepare();
    // The eye at its start, time 0, the tick counter read.
    void startClock();
    // Reports why the program cannot start (reason, else the platform's
    // error) and gives InitInstance's "end" result with exit status 1.
    int failToStart(const char* what, String reason);
    // Font texture, replace combine and alpha blending for the overlays.
    void setTextState();
};
