// Graphics restarts of the chess application in a real window: what a window
// made on the GL side is gone before its context goes, memory stays flat,
// and a window reads the settings file once.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Environment.h"
#include "chess/app/ChessApp.h"
#include "framework/MainWindow.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "renderer/Renderer.h"
#include "renderer/gl/GLExtensions.h"
#include "support/TempDir.h"
#include "ui/MainMenu.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>

#include "platform/linux/SettingsFile.h"
#endif

namespace fs = std::filesystem;

namespace {

struct LiveObjects {
    int buffers = 0, textures = 0, programs = 0, framebuffers = 0, renderbuffers = 0;
    int total() const { return buffers + textures + programs + framebuffers + renderbuffers; }
};

// Object names in the current context that still name an object.
LiveObjects liveObjects()
{
    LiveObjects live;
    for (GLuint name = 1; name <= 1024; name++) {
        if (gl.glIsBufferARB && gl.glIsBufferARB(name)) live.buffers++;
        if (glIsTexture(name)) live.textures++;
        if (gl.glIsProgramARB && gl.glIsProgramARB(name)) live.programs++;
        if (gl.glIsFramebufferEXT && gl.glIsFramebufferEXT(name)) live.framebuffers++;
        if (gl.glIsRenderbufferEXT && gl.glIsRenderbufferEXT(name)) live.renderbuffers++;
    }
    return live;
}

// Looks at the context once the application has unloaded and the renderer
// has let its resources go, just before the context is deleted.
class ProbedChessApp : public ChessApp {
public:
    bool load() override
    {
        bool loaded = ChessApp::load();
        atLoad = liveObjects();
        return loaded;
    }
    bool exitAPI(MainWindow* window) override
    {
        if (renderer) renderer->releaseAll();
        atExit = liveObjects();
        return ChessApp::exitAPI(window);
    }
    LiveObjects atLoad, atExit;
};

// Resident memory in use: the allocator first gives back what is free, so
// that memory it merely keeps (a freed texture's worth) does not count.
long residentKilobytes()
{
#ifdef _WIN32
    _heapmin();
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return long(counters.WorkingSetSize / 1024);
#else
    malloc_trim(0);
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

class ChessRestartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(initVideoAndEvents()) << "no display: run under scripts/with-display.sh";
    }

    void SetUp() override
    {
        environment.set("XDG_CONFIG_HOME", settings.path().string());
        const char* bin = std::getenv("ZORVA_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "ZORVA_BIN_DIR names the data beside the program";
        previous = fs::current_path();
        fs::current_path(bin);
        ASSERT_TRUE(app.init());
    }
    void TearDown() override
    {
        if (MainWindow* window = app.getMainWindow())
            if (!window->isDestroyed()) window->onClose();
        app.closeMainWindow();
        fs::current_path(previous);
    }

    // "Restart graphics" from the menu, and the main loop's rebuild.
    void restart()
    {
        MainWindow* window = app.getMainWindow();
        window->onCommand(ID_RESTART_GRAPHICS);
        for (int i = 0; i < 1000 && !window->isDestroyed(); i++) pumpEvent(window);
        ASSERT_TRUE(window->isDestroyed());
        ASSERT_EQ(app.getRestartMode(), RESTART_WINDOWED);
        app.openMainWindow(app.getRestartMode());
        ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
    }

    Environment environment;
    TempDir settings;
    fs::path previous;
    ProbedChessApp app;
};

TEST_F(ChessRestartTest, EveryRestartReleasesWhatItsWindowMade)
{
    app.openMainWindow(RESTART_WINDOWED);
    ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
    ASSERT_GT(app.atLoad.buffers, 0) << "the models are in buffer objects";
    ASSERT_GT(app.atLoad.textures, 0);
    ASSERT_GT(app.atLoad.programs, 0);

    long residentAfterWarmUp = 0;
    for (int n = 1; n <= 100; n++) {
        restart();
        ASSERT_EQ(app.atExit.total(), 0) << "restart " << n << ": " << app.atExit.buffers << " buffers, "
                                         << app.atExit.textures << " textures, " << app.atExit.programs
                                         << " programs, " << app.atExit.framebuffers << " framebuffers, "
                                         << app.atExit.renderbuffers << " renderbuffers left";
        if (n == 20) residentAfterWarmUp = residentKilobytes();
    }
    const long growth = residentKilobytes() - residentAfterWarmUp;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory back; its leak check covers this build.
    std::printf("resident memory grew %ld KiB over 80 restarts (not checked under the address sanitizer)\n", growth);
#else
    EXPECT_LT(growth, 8 * 1024) << "resident memory grew " << growth << " KiB over 80 restarts";
#endif
}

#ifndef _WIN32
// Windows keeps the settings in the registry: no file to count reads of.
TEST_F(ChessRestartTest, AWindowReadsTheSettingsFileOnce)
{
    fs::create_directories(settings.path() / "Zorva");
    std::ofstream(settings.path() / "Zorva/settings.reg")
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"VSync\"=dword:00000001\n\"MouseSpeed\"=dword:00000007\n";
    const unsigned long before = settingsLoadCount();
    app.openMainWindow(RESTART_WINDOWED);
    EXPECT_EQ(settingsLoadCount() - before, 1u);
    EXPECT_TRUE(app.getMainWindow()->getPreferences().vsync);
    EXPECT_EQ(app.getMainWindow()->getPreferences().mouseSpeed, 7);
}
#endif

}  // namespace
