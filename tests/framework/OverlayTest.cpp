// The frame's overlays on a real GL context: frame rate, debug text, the
// graphics and platform error texts, and the close after a last frame.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/Environment.h"
#include "framework/BaseApp.h"
#include "platform/Timer.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "renderer/Renderer.h"
#include "support/TempDir.h"
#include "framework/MainWindow.h"

namespace {

// Draws frames on a live GL context and records the overlay texts on their way to the real text
// drawing. The fixture opens a windowed window, and the tests then call OnIdle themselves, one
// call per frame, instead of running the main loop. Flags on the application make the next frame
// raise errors or ask for the close, so they are set before the call. The recorded texts pile up
// across frames, hence the clearing before a frame is checked.
struct Text {
    std::string text;
    float x, y, width, height;
};

// Real graphics hooks; records the texts drawn.
class OverlayApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
    bool load() override
    {
        // A falloff texture serves as the font: the tests check the recorded strings and places,
        // not glyphs, and the overlays just need an index other than -1.
        fontTexture = renderer->addFalloffTexture(16, TEX_NOMIPMAPS);
        return fontTexture != -1;
    }
    bool drawFrame() override
    {
        if (makeErrors) {
            // GL holds this error until it is asked for, so it is still there when the overlay
            // collects errors after drawing.
            glEnable(0xFFFF);  // GL_INVALID_ENUM
            int width, height;
            getDrawableSize(nullptr, width, height);  // a platform error
        }
        return keepWindow;
    }
    void endFrame() override
    {
        frames++;
        BaseApp::endFrame();
    }
    void drawText(const char* text, float x, float y, float width, float height) override
    {
        texts.push_back({text, x, y, width, height});
        BaseApp::drawText(text, x, y, width, height);
    }

    std::vector<Text> texts;
    bool makeErrors = false;
    bool keepWindow = true;
    int frames = 0;
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initVideoAndEvents()) << "no display";
        env.set("XDG_CONFIG_HOME", config.path().string());
        // Started by hand, since these tests do not go through the application's normal start and
        // main loop.
        app.startFrameClock(measureCpuFrequency());
        app.openMainWindow(RESTART_WINDOWED);
        ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
    }
    void TearDown() override
    {
        if (!app.getMainWindow()->isDestroyed()) app.getMainWindow()->onClose();
    }

    TempDir config;
    Environment env;
    OverlayApp app;
};

}  // namespace

TEST_F(OverlayTest, FrameRateTextInTheTopLeftCorner)
{
    app.OnIdle(0);
    EXPECT_TRUE(app.texts.empty());

    app.showFps = true;
    app.OnIdle(0);
    ASSERT_EQ(app.texts.size(), 1u);
    const Text& t = app.texts[0];
    EXPECT_FALSE(t.text.empty());
    // Digits alone: no sign, decimal point or label.
    EXPECT_EQ(t.text.find_first_not_of("0123456789"), std::string::npos) << t.text;
    EXPECT_EQ(t.x, 0.02f);
    EXPECT_EQ(t.y, 0.02f);
    EXPECT_EQ(t.width, 0.035f);
    EXPECT_EQ(t.height, 0.05f);

    int font = app.fontTexture;
    app.fontTexture = -1;  // no font, no overlay
    app.texts.clear();
    app.OnIdle(0);
    EXPECT_TRUE(app.texts.empty());
    app.fontTexture = font;
}

TEST_F(OverlayTest, DebugAndErrorTextsShowOnceThenClear)
{
    app.showDebugInfo = true;
    app.debugText.assign("hello");
    app.makeErrors = true;
    app.texts.clear();
    app.OnIdle(0);
    // The debug text comes first, then the errors; the frame rate is off and adds nothing.
    ASSERT_EQ(app.texts.size(), 2u);
    EXPECT_EQ(app.texts[0].text, "Debug:\nhello");
    EXPECT_EQ(app.texts[0].y, 0.3f);
    EXPECT_EQ(app.texts[0].width, 0.025f);
    EXPECT_EQ(app.texts[0].height, 0.04f);
    const std::string& errors = app.texts[1].text;
    // Searching backwards from position 0 makes this a prefix test. The length check after it
    // shows that the platform's error follows, without fixing its wording.
    EXPECT_EQ(errors.rfind("Errors:\nGL_INVALID_ENUM,", 0), 0u) << errors;
    EXPECT_GT(errors.size(), std::string("Errors:\nGL_INVALID_ENUM,").size()) << errors;
    EXPECT_EQ(app.texts[1].x, 0.02f);
    EXPECT_EQ(app.texts[1].y, 0.6f);

    app.makeErrors = false;
    app.debugText.assign("");
    app.texts.clear();
    app.OnIdle(0);
    // The debug display is still on, but an empty text draws no heading, and errors already shown
    // do not come back.
    EXPECT_TRUE(app.texts.empty());
}

TEST_F(OverlayTest, ALastFrameIsPresentedThenTheWindowCloses)
{
    app.keepWindow = false;
    app.showFps = true;
    app.texts.clear();
    app.OnIdle(0);
    // drawFrame returned false, yet the frame was finished with its overlay. The close is queued,
    // so the window lives until the events are pumped.
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.texts.size(), 1u);
    EXPECT_FALSE(app.getMainWindow()->isDestroyed());
    for (int i = 0; i < 1000 && eventWaiting(); i++) pumpEvent(app.getMainWindow());
    EXPECT_TRUE(app.getMainWindow()->isDestroyed());
}
