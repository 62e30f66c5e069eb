#pragma once
// A render target made of a pbuffer with its own context, whose colour
// buffer is bound to the entry's texture (WGL_ARB_pbuffer and
// WGL_ARB_render_texture). Its context starts at GL's defaults and gets
// the fixed state on its first entry.
#include "renderer/gl/FixedGLState.h"
#include "renderer/RenderTarget.h"

struct Pbuffer;

class PbufferRenderTarget : public RenderTarget {
public:
    explicit PbufferRenderTarget(const FixedGLState& fixed) : fixed(fixed) {}
    ~PbufferRenderTarget() override;
    PbufferRenderTarget(const PbufferRenderTarget&) = delete;
    PbufferRenderTarget& operator=(const PbufferRenderTarget&) = delete;

    bool bindAsTexture() override;
    bool releaseAsTexture() override;
    bool create(int width, int height, bool mipmaps, bool cube, int format) override;
    bool destroy() override;
    bool makeCurrent() override;
    bool doNothing() override;
    bool isLost() override;
    bool setCubeFace(int face) override;
    unsigned getTextureName() const override { return texture; }

private:
    int width = 0;
    int height = 0;
    unsigned texture = 0;
    Pbuffer* pbuffer = nullptr;
    const FixedGLState& fixed;
    bool fixedStateSet = false;
};

// Whether render targets are pbuffers: both extensions and the window system's
// entry points are there; otherwise they are framebuffer objects.
bool renderTargetsArePbuffers();
