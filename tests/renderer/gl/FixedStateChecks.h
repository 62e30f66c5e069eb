#pragma once
// Checks that the current context holds the scene's fixed state of depth
// test and culling, as FixedState{depthTest, cullBackFaces} gives it.
#include <gtest/gtest.h>

#include <GL/gl.h>

inline void expectDepthTestAndCulling()
{
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CW);
}
