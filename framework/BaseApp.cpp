// BaseApp's life cycle and main loop: InitInstance, InitHosted, Run, OnIdle, ExitInstance.
#include "framework/BaseApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "framework/CommandLine.h"
#include "framework/DataFileReport.h"
#include "framework/FrameRate.h"
#include "framework/MainWindow.h"
#include "framework/ProcessState.h"
#include "framework/Settings.h"
#include "platform/EventPump.h"
#include "platform/HostWindow.h"
#include "platform/MessageBox.h"
#include "platform/NativeWindow.h"
#include "platform/PathJoin.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "platform/Timer.h"
#include "renderer/Renderer.h"

namespace {

// The web address comes from the build settings, as the About box's does.
const char* const INFO_TEXT = "A screen saver by Zorva.\n\n" ZORVA_CONTACT_WEB;

// How often a loop waiting for its window to be seen again looks for a
// termination signal.
const double HIDDEN_WAKE_SECONDS = 0.25;

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

BaseApp::BaseApp() = default;

BaseApp::~BaseApp() = default;

MainWindow* BaseApp::openMainWindow(int request)
{
    // The old window is gone before the new one is made.
    mainWindow.reset();
    setMainWindow(request == RESTART_FULLSCREEN ? MainWindow::openFullscreen(this) : MainWindow::openWindowed(this));
    return mainWindow.get();
}

void BaseApp::setMainWindow(std::unique_ptr<MainWindow> window)
{
    mainWindow = std::move(window);
    // A run whose graphics could not start (or load) ends with status 1.
    if (!mainWindow->isGraphicsReady()) exitCode = 1;
}

void BaseApp::closeMainWindow()
{
    mainWindow.reset();
}

void BaseApp::pauseBetweenFrames(double seconds)
{
    pacer.setPause(seconds);
    framePacingFixed = true;
}

void BaseApp::followDisplay(double refreshInterval)
{
    if (!framePacingFixed) pacer.setInterval(refreshInterval);
}

void BaseApp::startFrameClock(uint64_t ticksPerSecond)
{
    cpuFrequency = ticksPerSecond;
    currentTicks = readTicks();
}

void BaseApp::prepare()
{
    // Data files are opened by their path in the data directory (the
    // executable's, or the installed one); the current directory stays
    // where the user started the program.
    if (!dataDirectory(dataFolder)) dataFolder.assign("");
    String executable;
    if (executableDirectory(executable)) searchDataDirectories(executable.getText(), dataSearch);

    identifyCpu();
    cpuFrequency = measureCpuFrequency();

    loadBindings(bindings);
    showDebugInfo = false;
    fontTexture = -1;
}

String BaseApp::dataFile(const char* name) const
{
    return joinPath(dataFolder.getText(), name);
}

void BaseApp::reportUnreadableDataFile(const char* what, const char* name) const
{
    String text = unreadableDataFileText(what, name, dataFolder.getText(), dataSearch);
    showMessageBox("Error", text.getText(), MESSAGE_ERROR);
}

void BaseApp::startClock()
{
    resetCamera();
    time = 0;
    currentTicks = readTicks();
}

int BaseApp::failToStart(const char* what, String reason)
{
    if (reason.getLength() == 0) takePlatformError(reason);
    showMessageBox("Error", (what + reason).getText(), MESSAGE_ERROR);
    exitCode = 1;
    return 0;
}

int BaseApp::InitInstance(const char* commandLine)
{
    prepare();

    if (!commandLine) commandLine = "";
    if (startsWith(commandLine, "/c")) {
        // "/c:<window>": the host's settings window owns the box.
        ownMessagesBy(configureOwner(commandLine));
        showMessageBox("Info", INFO_TEXT, MESSAGE_INFORMATION);
        return 0;
    }
    if (startsWith(commandLine, "/p")) return 0;

    if (!initVideoAndEvents()) return failToStart("Could not open a display: ", String());
    return startRun(false, 0);
}

int BaseApp::InitHosted(unsigned long hostWindow, bool showFrameRate, long frameDelay)
{
    prepare();
    hosted = true;
    pauseBetweenFrames(double(frameDelay) / 1e6);
    keepMessagesOffScreen();
    const char* what = "Cannot draw into the screensaver's window: ";
    if (!initVideoAndEvents()) return failToStart(what, String());
    String why;
    if (!checkHostWindow(hostWindow, why)) return failToStart(what, why);
    return startRun(showFrameRate, hostWindow);
}

int BaseApp::startRun(bool showFrameRate, unsigned long hostWindow)
{
    showFps = showFrameRate;
    // A host's window is never replaced; the first window of a run is fullscreen.
    restartMode = hosted ? RESTART_NONE : RESTART_FULLSCREEN;
    if (!init()) {
        // init has said why; the run ends before any window is made.
        exitCode = 1;
        return 0;
    }
    if (hosted)
        setMainWindow(MainWindow::openHosted(this, hostWindow));
    else
        openMainWindow(restartMode);
    startClock();
    return 1;
}

int BaseApp::Run()
{
    bool idle = true;
    long idleCount = 0;
    for (;;) {
        while (idle && !eventWaiting()) {
            // Nothing is drawn while the window cannot be seen, and the scene
            // stands still meanwhile: the wait is taken out of its clock.
            if (mainWindow && !mainWindow->canBeSeen()) {
                const uint64_t before = readTicks();
                waitForEvent(HIDDEN_WAKE_SECONDS);
                currentTicks += readTicks() - before;
                continue;
            }
            // Between frames the loop sleeps, waking for events.
            const double wait = cpuFrequency ? pacer.wait(double(readTicks()) / double(cpuFrequency)) : 0;
            if (wait > 0) {
                waitForEvent(wait);
                continue;
            }
            if (!OnIdle(idleCount++)) idle = false;
            if (cpuFrequency) pacer.frameEnded(double(readTicks()) / double(cpuFrequency));
        }

        // The main window's destruction stands for the quit message.
        bool quit = false;
        while (pumpEvent(mainWindow.get())) {
            idle = true;
            idleCount = 0;
            if (!mainWindow || mainWindow->isDestroyed()) {
                quit = true;
                break;
            }
            if (!eventWaiting()) break;
        }

        // A window asked to be replaced is rebuilt once it is gone.
        if (restartMode != RESTART_NONE && (!mainWindow || mainWindow->isDestroyed())) {
            quit = false;
            openMainWindow(restartMode);
        }
        if (quit) {
            closeMainWindow();
            return ExitInstance();
        }
    }
}

int BaseApp::OnIdle(long)
{
    if (hosted && mainWindow) mainWindow->followHostSize();
    previousTicks = currentTicks;
    currentTicks = readTicks();
    const double step = cpuFrequency ? double(currentTicks - previousTicks) / double(cpuFrequency) : 0.0;
    frameTime = float(step);
    time += step;

    updateControls();
    if (demo.demoRecording) recordDemoFrame();

    beginFrame();
    bool keepWindow = drawFrame();

    if (showFps && fontTexture != -1) {
        setTextState();
        // A frame too short to time gives no rate.
        frameRates.add(frameTime > 0 ? 1.0f / frameTime : 0.0f);
        String text;
        text.appendFormat("%d", frameRates.shown());
        drawText(text.getText(), 0.02f, 0.02f, 0.035f, 0.05f);
    }

    if (showDebugInfo && fontTexture != -1) {
        setTextState();
        if (debugText.getLength() != 0) drawText(("Debug:\n" + debugText).getText(), 0.02f, 0.3f, 0.025f, 0.04f);
        String errors;
        getAPIErrors(errors);
        takePlatformError(errors);
        if (errors.getLength() != 0) drawText(("Errors:\n" + errors).getText(), 0.02f, 0.6f, 0.025f, 0.04f);
    }

    if (mainWindow) mainWindow->drawUserInterface();
    endFrame();

    if (!keepWindow && mainWindow) mainWindow->postClose();
    return 1;
}

int BaseApp::ExitInstance()
{
    if (demo.demoRecording) endDemoRecording();
    demo.finish();
    reportDemoWriteFailure();
    exit();
    // A run whose graphics could not start still ends with status 1.
    if (!hosted) storeBindings(bindings);
    return exitCode;
}

void BaseApp::setTextState()
{
    renderer->setTexture(0, fontTexture);
    renderer->setTextureCombine(0, COMBINE_REPLACE_TEXTURE, COMBINE_REPLACE_TEXTURE);
    renderer->setBlending(SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD);
    renderer->apply();
}

void BaseApp::chooseDisplayMode(int&, int&, int&, int&) {}
bool BaseApp::init() { return true; }
bool BaseApp::exit() { return true; }
bool BaseApp::load() { return true; }
bool BaseApp::unload() { return true; }
bool BaseApp::drawFrame() { return false; }

bool BaseApp::beginDemoRecording(const char* path) { return demo.beginRecording(path); }

void BaseApp::recordDemoFrame()
{
    demo.recordPose({cameraPosition, cameraAngles.pitch, cameraAngles.yaw});
    reportDemoWriteFailure();
}

void BaseApp::endDemoRecording() { demo.endRecording(); }

bool BaseApp::loadDemo(const char* path) { return demo.load(path); }

void BaseApp::playDemoFrame()
{
    DemoRecord pose;
    const bool played = demo.playFrame(frameTime, pose);
    reportDemoWriteFailure();
    if (!played) return;
    cameraPosition = pose.position;
    cameraAngles.pitch = pose.pitch;
    cameraAngles.yaw = pose.yaw;
}

void BaseApp::report(const String& problem)
{
    std::fprintf(stderr, "%s\n", problem.getText());
    std::fflush(stderr);
    if (mainWindow) mainWindow->noteInConsole(problem.getText());
}

void BaseApp::reportDemoWriteFailure()
{
    String why;
    if (demo.takeNewWriteFailure(why)) report(why);
}
