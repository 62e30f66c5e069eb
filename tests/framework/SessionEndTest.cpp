// A termination signal, or the host destroying its window, while a frame
// never returns: the program still ends within the grace time, with one line
// on standard error. Once the loop has ended, what runs after main is not
// cut short. A message box open at the signal closes, and the run goes on
// to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/Environment.h"
#include "app/TestHostWindow.h"
#include "app/TestApp.h"
#include "platform/MessageBox.h"
#include "platform/NativeWindow.h"
#include "platform/linux/SessionEnd.h"
#include "support/TempDir.h"

namespace {

// Waits up to seconds for the child; kills it when it is still running.
bool waitForChild(pid_t child, int& status, int seconds)
{
    const auto asked = std::chrono::steady_clock::now();
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - asked < std::chrono::seconds(seconds))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended != 0) return true;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

// Forks a child that ends with the test program, so that a test cut short
// leaves nothing running (and holding the test runner's output open).
pid_t forkChild()
{
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0 && (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)) _exit(4);
    return child;
}

// Forks a child whose standard error the parent reads from errors[0]; -1 on failure.
pid_t forkSaying(int errors[2])
{
    if (pipe(errors) != 0) return -1;
    const pid_t child = forkChild();
    if (child == 0)
        dup2(errors[1], STDERR_FILENO);
    else
        close(errors[1]);
    return child;
}

std::string readAll(int fd)
{
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    return said;
}

// A child running a windowed application: its standard error, and a pipe
// its first frame writes to.
struct WindowedRun {
    pid_t child = -1;
    int ready = -1;
    int errors = -1;
};

// Forks a child whose frames end with onDraw's result and that exits with
// Run's result (3: no display); child -1 on failure.
WindowedRun startWindowedRun(std::function<bool(TestApp&)> onDraw)
{
    WindowedRun run;
    int ready[2], errors[2];
    if (pipe(ready) != 0) return run;
    run.child = forkSaying(errors);
    if (run.child == 0) {
        if (!initVideoAndEvents()) _exit(3);
        TestApp app;
        app.onDraw = [&](TestApp& self) {
            if (self.frames == 0) {
                ssize_t told = write(ready[1], "x", 1);
                (void)told;
            }
            return onDraw(self);
        };
        app.openMainWindow(RESTART_WINDOWED);
        app.startFrameClock(1000000000);
        _exit(app.Run());
    }
    close(ready[1]);
    run.ready = ready[0];
    run.errors = errors[0];
    return run;
}

// Waits for the child's first frame; without one, fails the test and reaps it.
bool firstFrameDrawn(const WindowedRun& run)
{
    char byte;
    const bool drawn = read(run.ready, &byte, 1) == 1;
    close(run.ready);
    if (drawn) return true;
    int status = 0;
    waitpid(run.child, &status, 0);
    ADD_FAILURE() << "no first frame (status " << status << "): " << readAll(run.errors);
    return false;
}

TEST(SessionEnd, TerminationEndsAFrameThatNeverReturns)
{
    TempDir config;
    Environment env;
    env.set("XDG_CONFIG_HOME", config.path().string());
    const WindowedRun run = startWindowedRun([](TestApp&) {
        for (;;) pause();
        return true;
    });
    ASSERT_GE(run.child, 0);
    if (!firstFrameDrawn(run)) return;
    const pid_t child = run.child;

    const auto asked = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int status = 0;
    if (!waitForChild(child, status, 5)) FAIL() << "still running 5 s after SIGTERM";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    // Ended by the grace time: a loaded machine may take a while to reap it.
    EXPECT_LT(seconds, TERMINATION_GRACE_SECONDS + 1.5);
    EXPECT_GE(seconds, TERMINATION_GRACE_SECONDS - 0.1) << "the loop had its chance first";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    EXPECT_EQ(readAll(run.errors), "zorva-chess: asked to end, but the frame did not return; ending\n");
}

// Each signal that ends a session lets the loop end by itself, so what the
// run writes at its end (here the window's place in the settings) is written.
TEST(SessionEnd, TerminationSignalsEndTheLoopCleanly)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempDir config;
        Environment env;
        env.set("XDG_CONFIG_HOME", config.path().string());
        const WindowedRun run = startWindowedRun([](TestApp&) { return true; });
        ASSERT_GE(run.child, 0);
        if (!firstFrameDrawn(run)) return;
        const pid_t child = run.child;
        kill(child, signal);
        int status = 0;
        if (!waitForChild(child, status, 5)) FAIL() << "still running 5 s after signal " << signal;
        const std::string said = readAll(run.errors);
        close(run.errors);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended it by " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal << ": " << said;
        EXPECT_TRUE(std::filesystem::exists(config.path() / "Zorva" / "settings.reg")) << signal;
    }
}

TEST(SessionEnd, HostWindowGoingAwayEndsAFrameThatNeverReturns)
{
    TempDir config;
    Environment env;
    env.set("XDG_CONFIG_HOME", config.path().string());
    int errors[2];
    const pid_t child = forkSaying(errors);
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The host destroys its window inside a frame.
        TestHostWindow host;
        if (!host.id()) _exit(3);
        TestApp app;
        app.onDraw = [&](TestApp&) {
            host.destroy();
            for (;;) pause();
            return true;
        };
        if (!app.InitHosted(host.id(), false, 0)) _exit(4);
        app.Run();
        _exit(5);
    }
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    if (!waitForChild(child, status, 10)) FAIL() << "still running 10 s after the window went away";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 5.0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readAll(errors[0]), "zorva-chess: the host's window went away, but the frame did not return; ending\n");
}

TEST(SessionEnd, TerminationClosesAnOpenMessageBox)
{
    int errors[2];
    const pid_t child = forkSaying(errors);
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!initVideoAndEvents()) _exit(3);
        showMessageBox("Closed by a signal", "A box open when the session ends.", MESSAGE_INFORMATION);
        _exit(0);
    }
    bool shown = false;
    for (int wait = 0; wait < 500 && !shown; wait++) {
        shown = topLevelWindowShown("Closed by a signal");
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(shown) << "no box within 5 s";

    kill(child, SIGTERM);
    int status = 0;
    if (!waitForChild(child, status, 5)) FAIL() << "still running 5 s after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the box kept the run from ending: " << readAll(errors[0]);
}

// Handlers registered before the watch run after its own at exit, as a leak
// checker's do.
void slowExitStep()
{
    std::this_thread::sleep_for(std::chrono::duration<double>(TERMINATION_GRACE_SECONDS + 0.5));
}

TEST(SessionEnd, GraceEndsWithTheLoop)
{
    TempDir config;
    Environment env;
    env.set("XDG_CONFIG_HOME", config.path().string());
    const pid_t child = forkChild();
    ASSERT_GE(child, 0);
    if (child == 0) {
        atexit(slowExitStep);
        if (!initVideoAndEvents()) _exit(3);
        TestApp app;
        app.onDraw = [&](TestApp&) {
            raise(SIGTERM);
            return true;
        };
        app.openMainWindow(RESTART_WINDOWED);
        app.startFrameClock(1000000000);
        app.Run();
        exit(0);
    }
    int status = 0;
    if (!waitForChild(child, status, 10)) FAIL() << "still running 10 s after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the grace timer cut the exit short";
}

}  // namespace
