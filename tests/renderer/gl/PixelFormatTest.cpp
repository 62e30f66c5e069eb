// The pixel format a window is made with: the bits asked for, and the
// samples of a multisampled format where the window system has one.
#include <gtest/gtest.h>

#include "platform/GLContext.h"
#include "platform/PixelFormatRequest.h"
#include "renderer/gl/GLExtensions.h"

namespace {

// One window with a context of its own, for as long as the object lives. The format is set before
// the window is made, because a window keeps the pixel format it was created with.
struct GLWindow {
    GLWindow(const PixelFormatRequest& request, int samples)
    {
        setGLPixelFormat(request, samples);
        window = createGLWindow("pixel format", 64, 64);
        context = createGLContext(window);
    }
    ~GLWindow()
    {
        // The context is released before it is deleted, and deleted before its window goes.
        makeGLCurrent(nullptr, nullptr);
        deleteGLContext(context);
        destroyGLWindow(window);
    }
    GLint get(GLenum name) const
    {
        // A query that GL rejects leaves value alone, so -1 fails even a comparison with 0
        // requested bits.
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }
    NativeWindow* window = nullptr;
    void* context = nullptr;
};

class PixelFormat : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(initGLVideo()) << "no display: run under scripts/with-display.sh"; }
};

TEST_F(PixelFormat, TheWindowHasTheBitsAskedFor)
{
    struct Case {
        PixelFormatRequest request;
    } cases[] = {
        {{8, 8, 8, 8, 24, 0}},  // the chess scene's
        {{8, 8, 8, 0, 24, 8}},
        {{8, 8, 8, 0, 16, 0}},
    };
    for (const Case& c : cases) {
        GLWindow window(c.request, 0);
        ASSERT_NE(window.context, nullptr);
        // The request is a minimum: 24 depth bits satisfy a request for 16, so more bits pass and
        // fewer fail.
        EXPECT_GE(window.get(GL_RED_BITS), c.request.redBits);
        EXPECT_GE(window.get(GL_GREEN_BITS), c.request.greenBits);
        EXPECT_GE(window.get(GL_BLUE_BITS), c.request.blueBits);
        EXPECT_GE(window.get(GL_ALPHA_BITS), c.request.alphaBits);
        EXPECT_GE(window.get(GL_DEPTH_BITS), c.request.depthBits);
        EXPECT_GE(window.get(GL_STENCIL_BITS), c.request.stencilBits);
    }
}

TEST_F(PixelFormat, AMultisampledFormatHasItsSamples)
{
    const PixelFormatRequest request = {8, 8, 8, 8, 24, 0};
    // Extensions can be looked up only with a context, so a plain window comes first. The samples
    // need a second window, since the probe's format is already fixed.
    GLWindow probe(request, 0);
    ASSERT_NE(probe.context, nullptr);
    loadExtensions(probe.window);
    if (!gl.WGL_ARB_multisample || !windowFormatWithSamples(probe.window, 4))
        GTEST_SKIP() << "SKIPPED: the window system has no 4-sample format";

    GLWindow window(request, 4);
    ASSERT_NE(window.context, nullptr);
    EXPECT_EQ(window.get(GL_SAMPLE_BUFFERS_ARB), 1);
    EXPECT_GE(window.get(GL_SAMPLES_ARB), 4);
}

}  // namespace
