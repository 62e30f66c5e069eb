// The OpenGL hooks of the application object on a real main window:
// context and initial state, the text overlay, GL error texts, release.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Environment.h"
#include "assets/Image.h"
#include "framework/BaseApp.h"
#include "platform/NativeWindow.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/Renderer.h"
#include "support/TempDir.h"
#include "framework/MainWindow.h"
#include "ui/UserInterface.h"

namespace {

class GraphicsApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
};

class AppHooks : public ::testing::Test {
protected:
    // The settings file has to be in place before openMainWindow, which takes the multisampling
    // level from it. XDG_CONFIG_HOME points into the temporary folder, so the user's own settings
    // are not touched.
    void SetUp() override
    {
        ASSERT_TRUE(initVideoAndEvents()) << "no display";
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        std::filesystem::create_directories(dir.path() / "Zorva");
        // Seven zeros and the level make the eight hex digits of a dword, so the level has to be a
        // single digit. The stream is a temporary and closes here, before the window is opened.
        std::ofstream(dir.file("Zorva/settings.reg")) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
                                                      << "\"FSAALevel\"=dword:0000000" << fsaaLevel() << "\n";
        app.openMainWindow(RESTART_WINDOWED);
        ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
        ASSERT_NE(app.renderer, nullptr);
        app.getMainWindow()->getClientSize(width, height);
        glViewport(0, 0, width, height);
    }
    void TearDown() override
    {
        // Video stays up for the whole test program, so the libraries it loads stay mapped.
        if (app.getMainWindow()) app.getMainWindow()->onClose();
    }

    virtual int fsaaLevel() const { return 0; }

    // Reading takes the pending errors away, so an empty string from a second call shows that
    // nothing was left.
    std::string errors()
    {
        String text;
        app.getAPIErrors(text);
        return text.getText();
    }

    // RGB of the pixel at (x, y) from the top left, in fractions of the window.
    unsigned pixel(float x, float y)
    {
        unsigned char p[4] = {};
        // GL counts rows from the bottom, so y is turned over: in a window 600 high, y = 0.25 is
        // row 150 from the top and 449 from the bottom. Both fractions must stay below 1.
        glReadPixels(int(x * width), height - 1 - int(y * height), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    }

    TempDir dir;
    GraphicsApp app;
    int width = 0, height = 0;
};

class MultisampledAppHooks : public AppHooks {
protected:
    int fsaaLevel() const override { return 4; }
};

// Four samples where the driver has them, else the format without multisampling.
TEST_F(MultisampledAppHooks, FourSamplesOrTheFallback)
{
    EXPECT_EQ(app.getMainWindow()->getPreferences().fsaaLevel, 4);
    // Starts at -1, so a query that writes nothing fails both branches below.
    GLint buffers = -1, samples = -1;
    glGetIntegerv(GL_SAMPLE_BUFFERS_ARB, &buffers);
    glGetIntegerv(GL_SAMPLES_ARB, &samples);
    if (buffers == 1) EXPECT_GE(samples, 4);
    else EXPECT_EQ(buffers, 0);
    // Depends on the extension and not on the buffers obtained, so it holds for the fallback
    // format too.
    EXPECT_EQ(glIsEnabled(GL_MULTISAMPLE_ARB), gl.WGL_ARB_multisample ? GL_TRUE : GL_FALSE);
    std::printf("multisample buffers %d, samples %d\n", buffers, samples);
    EXPECT_EQ(errors(), "");
}

TEST_F(AppHooks, ContextGetsTheInitialState)
{
    EXPECT_NE(app.getGLContext(), nullptr);
    EXPECT_TRUE(gl.ARB_vertex_program);
    EXPECT_TRUE(gl.WGL_ARB_pixel_format);
    GLint value = 0;
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CW);
    // Alignment 1 lets rows follow each other without padding; at GL's default of 4, a 9-byte row
    // would be read as 12.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    // GL starts with all-zero planes for R and Q, so these ones come from the application's
    // set-up. The S plane is the same as GL's default.
    GLfloat plane[4];
    glGetTexGenfv(GL_R, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(plane[2], 1.0f);
    glGetTexGenfv(GL_Q, GL_EYE_PLANE, plane);
    EXPECT_EQ(plane[3], 1.0f);
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(plane[0], 1.0f);
    EXPECT_EQ(errors(), "");
}

TEST_F(AppHooks, ErrorsReadBackAsTheirNames)
{
    struct Case {
        void (*cause)();
        const char* text;
    };
    const Case cases[] = {
        {[] { glEnable(0x1234); }, "GL_INVALID_ENUM"},
        {[] { glViewport(0, 0, -1, -1); }, "GL_INVALID_VALUE"},
        {[] { glEnd(); }, "GL_INVALID_OPERATION"},
        {[] {
             glMatrixMode(GL_MODELVIEW);
             glPopMatrix();
         },
         "GL_STACK_UNDERFLOW"},
    };
    for (const Case& c : cases) {
        c.cause();
        EXPECT_EQ(errors(), c.text);
        // The second read must be empty, or one case's error would show up in the next.
        EXPECT_EQ(errors(), "");
    }

    // Clearing an incomplete framebuffer raises 0x506, which has no name here.
    GLuint framebuffer = 0;
    // A framebuffer with nothing attached is incomplete. The error stays pending while the
    // window's framebuffer is bound again and this one is deleted.
    gl.glGenFramebuffersEXT(1, &framebuffer);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    gl.glDeleteFramebuffersEXT(1, &framebuffer);
    EXPECT_EQ(errors(), "Unknown error: 0x506");
}

// The font is a 16 x 16 grid indexed by character code: 'A' is 65 = 4 * 16 + 1, so it lies in row
// 4, column 1, and its cell reads as red 16, green 64, blue 200.
TEST_F(AppHooks, TextUsesTheFontGrid)
{
    // Each 4 x 4 cell of the font is one colour: red = column x 16, green = row x 16.
    unsigned char* texels = static_cast<unsigned char*>(std::malloc(64 * 64 * 4));
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            unsigned char* t = texels + (y * 64 + x) * 4;
            t[0] = (unsigned char)(x / 4 * 16), t[1] = (unsigned char)(y / 4 * 16), t[2] = 200, t[3] = 255;
        }
    }
    Image* font = new Image();
    font->setPixels(texels, 64, 64, FORMAT_RGBA8, true, false);
    // Nearest filtering keeps the cell colours exact; blending between texels would mix in the
    // neighbouring cells.
    int fontTexture = app.renderer->addTexture(font, TEX_NEAREST);
    ASSERT_GE(fontTexture, 0);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    app.renderer->setTexture(0, fontTexture);
    // The texture replaces any vertex colour, and its alpha of 255 makes the blend below cover the
    // background completely.
    app.renderer->setTextureCombine(0, COMBINE_REPLACE_TEXTURE, COMBINE_REPLACE_TEXTURE);
    app.renderer->setBlending(SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD);
    app.renderer->apply();
    // Each character is 0.2 wide and 0.25 high. A spans x 0.1 to 0.3 and y 0.2 to 0.45, with its
    // centre at (0.2, 0.325); the line break moves B down by 0.25, to a centre at y 0.575.
    app.drawText("A\nB", 0.1f, 0.2f, 0.2f, 0.25f);
    EXPECT_EQ(pixel(0.2f, 0.325f), (1u * 16) << 16 | (4u * 16) << 8 | 200);  // A: column 1, row 4
    EXPECT_EQ(pixel(0.2f, 0.575f), (2u * 16) << 16 | (4u * 16) << 8 | 200);  // B below it
    EXPECT_EQ(pixel(0.4f, 0.325f), 0u);
    EXPECT_EQ(pixel(0.05f, 0.325f), 0u);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // drawText leaves the projection matrix selected, so code that follows it must choose its own
    // matrix mode.
    EXPECT_EQ(mode, GL_PROJECTION);
    app.drawText("", 0, 0, 1, 1);
    EXPECT_EQ(errors(), "");
}

TEST_F(AppHooks, ExitReleasesAndARestartWorks)
{
    app.renderer->addFalloffTexture(16, 0);
    app.getMainWindow()->onClose();
    EXPECT_EQ(app.renderer, nullptr);
    EXPECT_EQ(app.getGLContext(), nullptr);
    app.closeMainWindow();

    app.openMainWindow(RESTART_WINDOWED);
    ASSERT_TRUE(app.getMainWindow()->isGraphicsReady());
    ASSERT_NE(app.renderer, nullptr);
    // The new renderer numbers its textures from 0 again, although the old one had been given a
    // texture.
    EXPECT_EQ(app.renderer->addFalloffTexture(16, 0), 0);
    EXPECT_EQ(errors(), "");
}

// Makes dir the current directory for the object's lifetime.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

TEST_F(AppHooks, ScreenshotWithoutAHomeGoesToTheCurrentFolder)
{
    Environment env;
    env.unset("HOME");
    TempDir here;
    // Declared after here, so it is destroyed first and the process is out of the folder by then.
    CurrentDirectory inHere(here.path());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    app.screenshot();
    Image shot;
    ASSERT_TRUE(shot.loadPNG(here.file("ScreenShot00.png").c_str(), true, false));
    EXPECT_EQ(shot.getWidth(0), width);
    EXPECT_EQ(shot.getHeight(0), height);
    // The window was cleared to red, so 255 and 0 show that the picture was read from it.
    EXPECT_EQ(shot.pixels[0], 255);
    EXPECT_EQ(shot.pixels[1], 0);
}

// Only a screenshot that does not reach a desktop folder is reported, with its path.
TEST_F(AppHooks, ScreenshotOutsideTheDesktopSaysWhere)
{
    Environment env;
    TempDir home, config;
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", config.path().string());
    const std::string said = "Screenshot saved as " + home.file("ScreenShot00.png") + " (no desktop folder)";
    // Returns a copy, so text kept from an earlier call can be compared after the next screenshot.
    auto log = [&] { return std::string(app.getMainWindow()->getUserInterface()->console.log.getText()); };
    ASSERT_NE(app.getMainWindow()->getUserInterface(), nullptr);

    app.screenshot();
    EXPECT_TRUE(std::filesystem::exists(home.file("ScreenShot00.png")));
    EXPECT_NE(log().find(said), std::string::npos) << log();

    std::filesystem::create_directory(home.path() / "Desktop");
    const std::string before = log();
    // Numbering starts at 00 again, because the names are taken per folder.
    app.screenshot();
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Desktop/ScreenShot00.png"));
    EXPECT_EQ(log(), before);
}

TEST_F(AppHooks, ScreenshotSaysWhyNothingWasWritten)
{
    Environment env;
    TempDir home;
    env.set("HOME", home.path().string());
    // Takes all the two-digit names, so no number is left for the screenshot.
    for (int n = 0; n < 100; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%02d.png", n);
        std::ofstream(home.file(name)) << "taken";
    }
    ::testing::internal::CaptureStderr();
    app.screenshot();
    std::string said = ::testing::internal::GetCapturedStderr();
    std::string why = "No screenshot: ScreenShot00.png to ScreenShot99.png all exist in " + home.path().string();
    EXPECT_NE(said.find(why), std::string::npos) << said;
    ASSERT_NE(app.getMainWindow()->getUserInterface(), nullptr);
    // The reason goes both to stderr and to the console log.
    std::string log = app.getMainWindow()->getUserInterface()->console.log.getText();
    EXPECT_NE(log.find(why), std::string::npos) << log;
}

}  // namespace
