#pragma once
// An OpenGL renderer that releases every resource when a test ends.
#include "renderer/gl/OpenGLRenderer.h"

class TestRenderer : public OpenGLRenderer {
public:
    using OpenGLRenderer::OpenGLRenderer;
    ~TestRenderer() override { releaseAll(); }
};
