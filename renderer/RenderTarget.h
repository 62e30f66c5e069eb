#pragma once
// A surface the scene can draw into and then sample as a texture.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    // Attaches the surface's colour buffer to the texture bound on the active unit.
    virtual bool bindAsTexture() = 0;
    virtual bool releaseAsTexture() = 0;
    // format: 0 8-bit, 1..3 16-bit, 4..6 16-bit float, 7..9 32-bit float channels.
    virtual bool create(int width, int height, bool mipmaps, bool cube, int format) = 0;
    virtual bool destroy() = 0;
    // Directs drawing into the surface.
    virtual bool makeCurrent() = 0;
    virtual bool doNothing() = 0;
    virtual bool isLost() = 0;
    // Chooses the cube face drawn into: 0..5 as +X, -X, +Y, -Y, +Z, -Z.
    virtual bool setCubeFace(int face) = 0;

    // GL name of the colour texture.
    virtual unsigned getTextureName() const = 0;
};
