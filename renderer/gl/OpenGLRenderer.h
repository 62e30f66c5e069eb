#pragma once
// The renderer on OpenGL 1.1 plus extensions; every operation compares
// with the applied-state mirror and calls GL only for a change.
#include "renderer/gl/FramebufferRenderTarget.h"
#include "renderer/Renderer.h"

struct NativeWindow;

class OpenGLRenderer : public Renderer {
public:
    // With context current on window.
    OpenGLRenderer(NativeWindow* window, void* context);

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

private:
    void programCombiner(bool alpha, int op);
    bool uploadImage(const Texture& texture, unsigned target, Image* image);

    NativeWindow* window;
    void* context;
    // With anisotropic filtering on: the driver's maximum within its safe value.
    float maxAnisotropy = 1;
    FramebufferSwitch framebuffers;
};

// GL texture target of a TextureKind.
unsigned textureTarget(int kind);

// Disables capability from and enables to when they differ; 0 is none.
void switchEnabled(unsigned from, unsigned to);
