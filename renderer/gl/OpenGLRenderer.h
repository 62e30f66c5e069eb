#pragma once
// The renderer on OpenGL 1.1 plus extensions; every operation compares
// with the applied-state mirror and calls GL only for a change.
#include "renderer/gl/FixedGLState.h"
#include "renderer/gl/FramebufferRenderTarget.h"
#include "renderer/Renderer.h"

struct NativeWindow;

// OpenGLRenderer.cpp: context and render state; OpenGLTextures.cpp: texture
// objects; OpenGLPrograms.cpp: ARB programs.
class OpenGLRenderer : public Renderer {
public:
    // GL takes pixels in R, G, B(, A) order.
    static constexpr bool RGB_ORDER = true;

    // With context current on window, which it gives the renderer's fixed
    // state; multisample: the window's format samples and FSAA is asked for.
    OpenGLRenderer(NativeWindow* window, void* context, bool multisample = false);

    void createTexture(Texture& texture) override;
    void deleteTexture(Texture& texture) override;
    bool uploadTexture(Texture& texture) override;
    void unbindAllTextures() override;
    void createFragmentShader(FragmentShader& shader) override;
    void deleteFragmentShader(FragmentShader& shader) override;
    void uploadFragmentShader(FragmentShader& shader) override;
    void createVertexShader(VertexShader& shader) override;
    void deleteVertexShader(VertexShader& shader) override;
    void uploadVertexShader(VertexShader& shader) override;
    bool makeWindowCurrent() override;
    void setActiveUnit(int unit) override;
    void applyTexture(int index) override;
    void applyTextureCombine(int colorOp, int alphaOp) override;
    void applyTexGen(int mode) override;
    void applyFragmentShader(int index) override;
    void applyVertexShader(int index) override;
    void applyBlending(int src, int dst, int equation) override;
    void setSwapInterval(bool vsync) override;
    void setAnisotropic(int textureIndex, bool on) override;
    void setFixedState(const FixedState& state) override;

private:
    void programCombiner(bool alpha, int op);
    bool uploadImage(const Texture& texture, unsigned target, Image* image);
    // The texture names bound to each unit's 1D, 2D, 3D and cube targets,
    // which stay bound when a texture is no longer applied: a bind of what
    // is bound is left out. Anything else that binds, and does not put the
    // binding back, forgets them all.
    void forgetBindings();
    bool isBound(int unit, unsigned target, unsigned name) const;
    void noteBound(int unit, unsigned target, unsigned name);

    NativeWindow* window;
    void* context;
    // With anisotropic filtering on: the driver's maximum within its safe value.
    float maxAnisotropy = 1;
    FixedGLState fixed;
    FramebufferSwitch framebuffers;
    static constexpr unsigned UNKNOWN_BINDING = ~0u;
    unsigned boundNames[MAX_TEXTURE_UNITS][4];
    // The render target the bindings were noted in: a pbuffer is a context
    // of its own, with bindings of its own.
    int bindingsTarget = -1;
};

// GL texture target of a TextureKind.
unsigned textureTarget(int kind);

// Disables capability from and enables to when they differ; 0 is none.
void switchEnabled(unsigned from, unsigned to);
