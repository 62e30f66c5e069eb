#pragma once
// A render target made of a framebuffer object: a colour texture and a
// 24-bit depth renderbuffer, drawn in the window's context. Each keeps its
// own viewport, clear colour (the fixed state's) and matrices; the window's
// are restored when drawing returns to it.
#include "renderer/Renderer.h"
#include "renderer/RenderTarget.h"

struct TargetViewState {
    int viewport[4];
    float clearColor[4];
    float projection[16];
    float modelview[16];
    int matrixMode;
};

void saveDrawState(TargetViewState& state);
void restoreDrawState(const TargetViewState& state);

class FramebufferRenderTarget;

// Shared by a renderer's targets: the window's state and who draws now.
struct FramebufferSwitch {
    TargetViewState window;
    FramebufferRenderTarget* active = nullptr;
};

class FramebufferRenderTarget : public RenderTarget {
public:
    FramebufferRenderTarget(FramebufferSwitch& shared, const FixedState& fixed) : shared(shared), fixed(fixed) {}

    bool bindAsTexture() override;
    bool releaseAsTexture() override;
    bool create(int width, int height, bool mipmaps, bool cube, int format) override;
    bool destroy() override;
    bool makeCurrent() override;
    bool doNothing() override;
    bool isLost() override;
    bool setCubeFace(int face) override;
    unsigned getTextureName() const override { return texture; }

    // Draws into the window again, saving the active target's state.
    static void returnToWindow(FramebufferSwitch& shared);

private:
    void freeObjects();

    FramebufferSwitch& shared;
    const FixedState& fixed;
    int width = 0;
    int height = 0;
    unsigned texture = 0;
    unsigned framebuffer = 0;
    unsigned depthBuffer = 0;
    bool mipmaps = false;
    bool cube = false;
    TargetViewState own = {};
};
