// A termination signal while a frame never returns: the program still ends
// within the grace time, with one line on standard error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/Environment.h"
#include "app/TestApp.h"
#include "platform/NativeWindow.h"
#include "platform/SessionEnd.h"
#include "support/TempDir.h"

namespace {

// Forks a child whose first frame never ends, sends it SIGTERM and checks how it exits. One pipe
// reports that the frame has begun, so the signal cannot come too early; the other captures the
// child's standard error.
TEST(SessionEnd, TerminationEndsAFrameThatNeverReturns)
{
    TempDir config;
    Environment env;
    env.set("XDG_CONFIG_HOME", config.path().string());
    int ready[2], errors[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        // Codes 3 and 4 tell a failed start and a returning Run from the expected status 1.
        if (!initVideo()) _exit(3);
        TestApp app;
        app.onDraw = [&](TestApp&) {
            ssize_t told = write(ready[1], "x", 1);
            (void)told;
            // pause returns after a handled signal, so only the loop keeps the frame stuck.
            for (;;) pause();
            return true;
        };
        app.openMainWindow(RESTART_WINDOWED);
        app.startFrameClock(1000000000);
        app.Run();
        _exit(4);
    }
    // While the parent held this write end, the final read loop would never see the end of the
    // pipe.
    close(errors[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the first frame began";

    const auto asked = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // Polls without blocking, so a child that hangs fails the test after 5 seconds instead of
    // stalling it.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        // Killed and reaped, so that no child outlives the test.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "still running 5 s after SIGTERM";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_GE(seconds, TERMINATION_GRACE_SECONDS - 0.1) << "the loop had its chance first";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    EXPECT_EQ(said, "zorva-chess: asked to end, but the frame did not return; ending\n");
}

}  // namespace
