#pragma once
// API-neutral renderer: resource tables, pending and applied render state.
// Every call into the graphics API goes through the virtual operations.
//
// The one rule for code that calls the graphics API directly, behind this
// cache (models, the text overlay, the interface views): it leaves every
// state the renderer mirrors (texture bindings and combiners per unit,
// texture generation, the bound programs, blending, the active unit) as it
// found it, and it owns the objects it makes: it deletes them itself while
// the context is current (an application's unload hook), since the
// renderer releases only what was handed to it.
//
// Renderer.cpp: resource tables and render state; RendererTextures.cpp:
// textures and render targets; RendererPrograms.cpp: programs.
#include "core/Array.h"

class Image;
class Image3D;
class RenderTarget;

// Blend factors and equations; the values are the GL ones.
constexpr int ZERO = 0;
constexpr int ONE = 1;
constexpr int SRC_COLOR = 0x300;
constexpr int ONE_MINUS_SRC_COLOR = 0x301;
constexpr int SRC_ALPHA = 0x302;
constexpr int ONE_MINUS_SRC_ALPHA = 0x303;
constexpr int DST_ALPHA = 0x304;
constexpr int ONE_MINUS_DST_ALPHA = 0x305;
constexpr int DST_COLOR = 0x306;
constexpr int ONE_MINUS_DST_COLOR = 0x307;
constexpr int SRC_ALPHA_SATURATE = 0x308;
constexpr int BLENDMODE_ADD = 0x8006;
constexpr int BLENDMODE_SUBTRACT = 0x800A;
constexpr int BLENDMODE_REVERSE_SUBTRACT = 0x800B;

// Texture combine ops, per unit, for colour and alpha separately.
constexpr int COMBINE_NONE = 0;
constexpr int COMBINE_MODULATE = 1;
constexpr int COMBINE_DOT3 = 2;
constexpr int COMBINE_DOT3_NEXT = 3;
constexpr int COMBINE_ADD = 4;
constexpr int COMBINE_REPLACE_TEXTURE = 5;
constexpr int COMBINE_REPLACE_PREVIOUS = 6;
constexpr int COMBINE_INTERPOLATE_PRIMARY = 7;
constexpr int COMBINE_INTERPOLATE_TEXTURE = 8;
constexpr int COMBINE_INTERPOLATE_TEXTURE_ALPHA = 9;

// Texture-coordinate generation modes.
constexpr int TEXGEN_NONE = 0;
constexpr int TEXGEN_OBJECT_LINEAR = 1;
constexpr int TEXGEN_EYE_LINEAR = 2;

// Texture flags given to the add operations.
constexpr unsigned TEX_NORMALMAP = 0x1;
constexpr unsigned TEX_NOMIPMAPS = 0x2;
constexpr unsigned TEX_NEAREST = 0x4;
constexpr unsigned TEX_MIPLEVEL_ALPHA = 0x8;
constexpr unsigned TEX_BITS_16 = 0x10;
constexpr unsigned TEX_BITS_32 = 0x20;
constexpr unsigned TEX_BITS_64 = 0x40;
constexpr unsigned TEX_BITS_128 = 0x80;
constexpr unsigned TEX_CLAMP_S = 0x100;
constexpr unsigned TEX_CLAMP_T = 0x200;
constexpr unsigned TEX_CLAMP_R = 0x400;

enum TextureKind { TEXKIND_2D = 0, TEXKIND_CUBE = 1, TEXKIND_3D = 2 };

constexpr int MAX_TEXTURE_UNITS = 16;

struct Texture {
    unsigned name;  // 0 = free slot
    int kind;       // TextureKind
    // 2D: Image in [0]; cube: six Images +X, -X, +Y, -Y, +Z, -Z;
    // 3D: Image3D in [0]; render target: the RenderTarget in [0]. Owned.
    void* images[6];
    int bitsPerTexel;
    bool clampS, clampT, clampR;
    bool nearest;
    bool isRenderTarget;

    Image* image(int face = 0) const { return static_cast<Image*>(images[face]); }
    Image3D* volume() const { return static_cast<Image3D*>(images[0]); }
    RenderTarget* renderTarget() const { return static_cast<RenderTarget*>(images[0]); }
};

struct FragmentShader {
    unsigned name;
    const char* text;  // only while uploading
    int length;
    unsigned kind;     // GL_FRAGMENT_PROGRAM_ARB, GL_FRAGMENT_SHADER_ATI or GL_REGISTER_COMBINERS_NV
};

struct VertexShader {
    unsigned name;
    const char* text;  // only while uploading
    int length;
};

// State that holds for the whole run, given once at load: the backend sets
// it on entering each context that lacks it.
struct FixedState {
    bool depthTest = false;      // nearer or equal depths pass
    bool cullBackFaces = false;  // clockwise faces are the front ones
    float targetClearColor[4] = {0, 0, 0, 0};  // what render targets clear to
};

class Renderer {
public:
    Renderer();

    virtual void createTexture(Texture& texture) = 0;
    virtual void deleteTexture(Texture& texture) = 0;
    virtual bool uploadTexture(Texture& texture) = 0;
    virtual void unbindAllTextures() = 0;
    virtual void createFragmentShader(FragmentShader& shader) = 0;
    virtual void deleteFragmentShader(FragmentShader& shader) = 0;
    virtual void uploadFragmentShader(FragmentShader& shader) = 0;
    virtual void createVertexShader(VertexShader& shader) = 0;
    virtual void deleteVertexShader(VertexShader& shader) = 0;
    virtual void uploadVertexShader(VertexShader& shader) = 0;
    // Frees the tables' storage only; releaseAll frees the API objects.
    virtual ~Renderer();
    virtual bool makeWindowCurrent() = 0;
    virtual void setActiveUnit(int unit) = 0;
    virtual void applyTexture(int index) = 0;
    virtual void applyTextureCombine(int colorOp, int alphaOp) = 0;
    virtual void applyTexGen(int mode) = 0;
    virtual void applyFragmentShader(int index) = 0;
    virtual void applyVertexShader(int index) = 0;
    virtual void applyBlending(int src, int dst, int equation) = 0;
    virtual void setSwapInterval(bool vsync) = 0;
    virtual void setAnisotropic(int textureIndex, bool on) = 0;
    // With the window's context current, before any render target is added.
    virtual void setFixedState(const FixedState& state) = 0;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Resources; each returns the new index or -1. The renderer owns
    // every image handed to it, also when the add fails.
    int addTexture(const char* fileName, unsigned flags);
    int addTexture(Image* image, unsigned flags);
    int addFalloffTexture(int size, unsigned flags);
    int addTexture3D(const char* fileName, unsigned flags);
    int addTexture3D(Image3D* image, unsigned flags);
    int addRenderTarget(int width, int height, bool mipmaps, bool cube, int format);
    int addFragmentShader(unsigned kind, const char* fileName);
    int addVertexShader(const char* fileName);

    void removeTexture(int index);
    void removeFragmentShader(int index);
    void removeVertexShader(int index);

    // Smallest live texture index above after, or -1.
    int nextTexture(int after) const;

    // Pending state for the next apply.
    void setTexture(int unit, int index) { pendingTexture[unit] = index; }
    void setTextureCombine(int unit, int colorOp, int alphaOp)
    {
        pendingColorOp[unit] = colorOp;
        pendingAlphaOp[unit] = alphaOp;
    }
    void setTexGen(int unit, int mode) { pendingTexGen[unit] = mode; }
    void setFragmentShader(int index) { pendingFragmentShader = index; }
    void setVertexShader(int index) { pendingVertexShader = index; }
    void setBlending(int src, int dst, int equation)
    {
        pendingSrc = src;
        pendingDst = dst;
        pendingEquation = equation;
        pendingBlendOn = true;
    }

    // Sends the pending state that differs from the applied state, then resets it.
    void apply();
    void resetPending();
    // Marks the applied state as the API's initial state.
    void resetToDefaults();
    // Draws into render-target texture index, or the window for -1.
    bool setRenderTarget(int index);
    // Unbinds everything and deletes every resource.
    void releaseAll();

    const Texture& getTexture(int index) const { return textures[index]; }
    int getTextureCount() const { return textures.getCount(); }
    int getTextureCapacity() const { return textures.getCapacity(); }
    const FragmentShader& getFragmentShader(int index) const { return fragmentShaders[index]; }
    int getFragmentShaderCount() const { return fragmentShaders.getCount(); }
    const VertexShader& getVertexShader(int index) const { return vertexShaders[index]; }
    int getVertexShaderCount() const { return vertexShaders.getCount(); }
    int getUnitCount() const { return unitCount; }
    int getActiveUnit() const { return activeUnit; }
    int getCurrentRenderTarget() const { return currentRenderTarget; }
    bool getRgbOrder() const { return rgbOrder; }

    // Preferences: tint mip levels on upload, anisotropic filtering for new textures.
    bool useColorMipMaps = false;
    bool useAnisotropic = false;

protected:
    enum ApplyBits { APPLY_BLEND = 1, APPLY_FRAGMENT = 2, APPLY_VERTEX = 4 };

    // Stores the record in the first free slot, else appends it.
    int insertTexture(const Texture& texture);

    Array<Texture> textures;
    int unitCount = 1;
    int activeUnit = 0;
    int pendingTexture[MAX_TEXTURE_UNITS];
    int appliedTexture[MAX_TEXTURE_UNITS];
    int pendingColorOp[MAX_TEXTURE_UNITS];
    int appliedColorOp[MAX_TEXTURE_UNITS];
    int pendingAlphaOp[MAX_TEXTURE_UNITS];
    int appliedAlphaOp[MAX_TEXTURE_UNITS];
    int pendingTexGen[MAX_TEXTURE_UNITS];
    int appliedTexGen[MAX_TEXTURE_UNITS];

    Array<FragmentShader> fragmentShaders;
    int pendingFragmentShader = -1;
    int appliedFragmentShader = -1;

    Array<VertexShader> vertexShaders;
    int pendingVertexShader = -1;
    int appliedVertexShader = -1;

    int currentRenderTarget = -1;
    unsigned applyMask = ~0u;

    int appliedSrc = -1;
    int pendingSrc = ONE;
    int appliedDst = -1;
    int pendingDst = ZERO;
    int appliedEquation = BLENDMODE_ADD;
    int pendingEquation = BLENDMODE_ADD;
    bool appliedBlendOn = false;
    bool pendingBlendOn = false;

    // Image loaders deliver R, G, B(, A) byte order when set.
    bool rgbOrder = false;
};

// Reads the picture addTexture(fileName, flags) makes a texture of, in R, G,
// B(, A) byte order when rgbOrder (a renderer's getRgbOrder()); nullptr when
// it cannot be read. It touches no renderer, so it may run on any thread and
// before the renderer exists; addTexture(image, flags) then takes it.
Image* readTextureImage(const char* fileName, unsigned flags, bool rgbOrder);
