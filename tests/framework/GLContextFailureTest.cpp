// A main window whose GL context cannot be made: initAPI says why and leaves
// neither renderer nor context, and the window closes. Mesa refuses the
// context when told its highest GL version is below the one asked for; the
// override has to be set before the driver starts, hence a program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/BaseApp.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/NativeWindow.h"
#include "support/TempDir.h"
#include "framework/MainWindow.h"

namespace {

class GraphicsApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
};

TEST(GLContextFailure, InitAPIFailsWholeAndTheWindowCloses)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "1.3", 1);
    keepMessagesOffScreen();
    ASSERT_TRUE(initVideoAndEvents()) << "no display";

    GraphicsApp app;
    ::testing::internal::CaptureStderr();
    app.openMainWindow(RESTART_WINDOWED);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(app.getMainWindow()->isGraphicsReady()) << "a driver other than Mesa may ignore MESA_GL_VERSION_OVERRIDE";
    EXPECT_NE(said.find("Error: Could not start the graphics: "), std::string::npos) << said;
    EXPECT_EQ(app.renderer, nullptr);
    EXPECT_EQ(app.getGLContext(), nullptr);
    EXPECT_EQ(app.getGLWindow(), nullptr);
    EXPECT_EQ(app.getExitCode(), 1);

    // The queued close destroys the window, as the main loop would see it.
    for (int i = 0; i < 100 && !app.getMainWindow()->isDestroyed(); i++) pumpEvent(app.getMainWindow());
    EXPECT_TRUE(app.getMainWindow()->isDestroyed());
    app.closeMainWindow();
}

}  // namespace
