// The pbuffer render target on a real WGL context: drawn into in its own
// context, read back there, then sampled as a texture in the window's.
#include <gtest/gtest.h>

#include "renderer/gl/FixedStateChecks.h"
#include "renderer/gl/GLTestWindow.h"
#include "renderer/gl/PbufferRenderTarget.h"

TEST(PbufferTarget, DrawnIntoAndSampledInTheWindow)
{
    GLTestWindow window(64, 64);
    REQUIRE_GL(window);
    if (!renderTargetsArePbuffers())
        GTEST_SKIP() << "SKIPPED: the window system offers no pbuffers bound as textures";

    const FixedGLState fixed;
    PbufferRenderTarget target(fixed);
    ASSERT_TRUE(target.create(32, 32, false, false, 0));
    ASSERT_NE(target.getTextureName(), 0u);
    EXPECT_FALSE(target.isLost());

    // Its own context: cleared to red, read back in place.
    ASSERT_TRUE(target.makeCurrent());
    glViewport(0, 0, 32, 32);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char own[4] = {};
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, own);
    EXPECT_EQ(own[0], 255);
    EXPECT_EQ(own[1], 0);
    EXPECT_EQ(own[2], 0);

    // The window's context: the colour buffer as the texture of a quad over the window.
    ASSERT_TRUE(makeGLCurrent(window.window, window.context));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, target.getTextureName());
    ASSERT_TRUE(target.bindAsTexture());
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
    EXPECT_EQ(window.readPixel(32, 32), 0xFF0000FFu);
    EXPECT_TRUE(target.releaseAsTexture());
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_TRUE(target.destroy());
    GLuint name = target.getTextureName();
    glDeleteTextures(1, &name);
}

// The pbuffer's context gets the fixed state on its first entry, and only
// then: what is changed in it afterwards stays.
TEST(PbufferTarget, FirstEntryGivesItsContextTheFixedState)
{
    GLTestWindow window(64, 64);
    REQUIRE_GL(window);
    if (!renderTargetsArePbuffers())
        GTEST_SKIP() << "SKIPPED: the window system offers no pbuffers bound as textures";

    FixedGLState fixed;
    fixed.scene.depthTest = fixed.scene.cullBackFaces = true;
    for (float& channel : fixed.scene.targetClearColor) channel = 0.5f;
    PbufferRenderTarget target(fixed);
    ASSERT_TRUE(target.create(16, 16, false, false, 0));

    ASSERT_TRUE(target.makeCurrent());
    expectDepthTestAndCulling();
    GLint value = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 0.5f);
    glClearColor(1, 0, 0, 1);

    ASSERT_TRUE(makeGLCurrent(window.window, window.context));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    ASSERT_TRUE(target.makeCurrent());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.0f);
    EXPECT_EQ(clear[1], 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    ASSERT_TRUE(makeGLCurrent(window.window, window.context));
    EXPECT_TRUE(target.destroy());
    GLuint name = target.getTextureName();
    glDeleteTextures(1, &name);
}

// A cube-map pbuffer takes its six faces and refuses any other.
TEST(PbufferTarget, CubeTakesOnlyItsSixFaces)
{
    GLTestWindow window(64, 64);
    REQUIRE_GL(window);
    if (!renderTargetsArePbuffers())
        GTEST_SKIP() << "SKIPPED: the window system offers no pbuffers bound as textures";

    const FixedGLState fixed;
    PbufferRenderTarget target(fixed);
    ASSERT_TRUE(target.create(8, 8, false, true, 0));
    for (int face : {0, 5}) EXPECT_TRUE(target.setCubeFace(face)) << face;
    for (int face : {-1, 6}) EXPECT_FALSE(target.setCubeFace(face)) << face;
    EXPECT_FALSE(target.isLost());

    EXPECT_TRUE(target.destroy());
    GLuint name = target.getTextureName();
    glDeleteTextures(1, &name);
}
