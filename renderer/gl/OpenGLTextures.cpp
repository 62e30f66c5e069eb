// OpenGLRenderer's texture objects: formats, uploads, bindings.
#include "assets/Image.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "renderer/gl/PbufferRenderTarget.h"

// Creates, fills, binds and deletes GL texture objects, and notes for each unit which name is
// bound to which target, so that applyTexture can skip a repeated glBindTexture. createTexture
// leaves a new ordinary texture bound, and uploadTexture sets parameters and images on whatever is
// bound to the target, so the right texture must be bound before it runs. The functions that bind
// or delete without noting it first call forgetBindings, or a later isBound would answer from
// stale names. A kind textureTarget does not know gives 0, which uploadTexture refuses.
unsigned textureTarget(int kind)
{
    switch (kind) {
    case TEXKIND_2D: return GL_TEXTURE_2D;
    case TEXKIND_CUBE: return GL_TEXTURE_CUBE_MAP_ARB;
    case TEXKIND_3D: return GL_TEXTURE_3D_EXT;
    default: return 0;
    }
}

namespace {

// An internalFormat of 0 means the data cannot be uploaded. Test it before pixelFormat, which is 0
// in that case too.
struct UploadFormat {
    GLint internalFormat;
    GLenum pixelFormat;  // 0 for a compressed upload
    GLenum type;
};

UploadFormat uploadFormat(PixelFormat format, int bitsPerTexel)
{
    UploadFormat f = {0, 0, GL_UNSIGNED_BYTE};
    switch (format) {
    case FORMAT_I8: f = {GL_INTENSITY, GL_LUMINANCE, GL_UNSIGNED_BYTE}; break;
    case FORMAT_RGB8: f = {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE}; break;
    case FORMAT_RGBA8: f = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; break;
    case FORMAT_I32F: f = {GL_INTENSITY_FLOAT32_ATI, GL_LUMINANCE, GL_FLOAT}; break;
    case FORMAT_RGB32F: f = {GL_RGB_FLOAT32_ATI, GL_RGB, GL_FLOAT}; break;
    case FORMAT_RGBA32F: f = {GL_RGBA_FLOAT32_ATI, GL_RGBA, GL_FLOAT}; break;
    // Red in the high bits of a little-endian word, as GL packs 5-6-5.
    case FORMAT_RGB565: f = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; break;
    case FORMAT_DXT1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0};
    case FORMAT_DXT3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0};
    case FORMAT_DXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0};
    default: return f;
    }
    // Compressed formats have already returned. Only the storage changes: pixelFormat and type
    // still describe the source bytes, so RGB8 data is still read as three bytes per texel and GL
    // reduces it.
    if (bitsPerTexel == 16) f.internalFormat = GL_RGB5;
    return f;
}

// Volume formats by bytes per voxel.
UploadFormat volumeFormat(int bytesPerPixel)
{
    // A size outside 1 to 4 gives internalFormat 0, on which uploadTexture returns false.
    switch (bytesPerPixel) {
    case 1: return {GL_INTENSITY, GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case 2: return {GL_INTENSITY, GL_DUDV_ATI, GL_UNSIGNED_BYTE};
    case 3: return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
    case 4: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    default: return {0, 0, GL_UNSIGNED_BYTE};
    }
}

// Index of a texture target in a unit's noted bindings; -1 for another.
int bindingSlot(unsigned target)
{
    // The results index the inner array of boundNames. A target without a slot is never reported
    // as bound, so it is bound again each time.
    switch (target) {
    case GL_TEXTURE_1D: return 0;
    case GL_TEXTURE_2D: return 1;
    case GL_TEXTURE_3D_EXT: return 2;
    case GL_TEXTURE_CUBE_MAP_ARB: return 3;
    default: return -1;
    }
}

}  // namespace

// Afterwards isBound fails for every real name, which makes the next applyTexture that changes a
// unit's texture bind it again.
void OpenGLRenderer::forgetBindings()
{
    for (auto& unit : boundNames)
        for (unsigned& name : unit) name = UNKNOWN_BINDING;
}

bool OpenGLRenderer::isBound(int unit, unsigned target, unsigned name) const
{
    const int slot = bindingSlot(target);
    return slot >= 0 && boundNames[unit][slot] == name;
}

void OpenGLRenderer::noteBound(int unit, unsigned target, unsigned name)
{
    const int slot = bindingSlot(target);
    if (slot >= 0) boundNames[unit][slot] = name;
}

void OpenGLRenderer::createTexture(Texture& texture)
{
    forgetBindings();
    // No name is generated here for a render target. The object takes the place of the first image
    // and is owned by the entry until deleteTexture.
    if (texture.isRenderTarget) {
        // Pbuffers where the window system binds them as textures, else framebuffer objects.
        RenderTarget* target = renderTargetsArePbuffers() ? static_cast<RenderTarget*>(new PbufferRenderTarget(fixed))
                                                          : new FramebufferRenderTarget(framebuffers, fixed.scene);
        texture.images[0] = target;
        return;
    }
    gl.glGenTextures(1, &texture.name);
    gl.glBindTexture(textureTarget(texture.kind), texture.name);
}

void OpenGLRenderer::deleteTexture(Texture& texture)
{
    // GL resets the current context's bindings of a deleted texture to 0 and may hand its name out
    // again, so a kept note could match a different texture.
    forgetBindings();
    if (texture.isRenderTarget && texture.renderTarget()) {
        texture.renderTarget()->destroy();
        delete texture.renderTarget();
        texture.images[0] = nullptr;
    }
    // GL ignores 0 and names that are not textures.
    gl.glDeleteTextures(1, &texture.name);
}

// Sends every level of one image to the target, which is a cube face or the 2D target. It may
// change the image itself, by decompressing it or by colouring its levels.
bool OpenGLRenderer::uploadImage(const Texture& texture, unsigned target, Image* image)
{
    if (isCompressedFormat(image->format) && !(gl.ARB_texture_compression && gl.EXT_texture_compression_s3tc)) {
        if (!image->decompress()) return false;
    }
    if (useColorMipMaps) image->colorMipMaps();
    // Chosen after the decompression, because the format has to describe the data as it now
    // stands.
    const UploadFormat f = uploadFormat(image->format, texture.bitsPerTexel);
    if (f.internalFormat == 0) return false;
    for (int level = 0; image->getLevelData(level); level++) {
        const unsigned char* data = image->getLevelData(level);
        // Compressed data has no pixel format or type; GL takes the byte size of this one level
        // instead.
        if (f.pixelFormat == 0) {
            gl.glCompressedTexImage2DARB(target, level, GLenum(f.internalFormat), image->getWidth(level), image->getHeight(level),
                                         0, image->getByteSize(level, 1), data);
        } else {
            gl.glTexImage2D(target, level, f.internalFormat, image->getWidth(level), image->getHeight(level), 0,
                            f.pixelFormat, f.type, data);
        }
    }
    return true;
}

// Returns false for an unknown kind, a missing image or an unsupported format. Parameters and
// earlier faces may already have been sent by then, so a failed texture can be partly filled.
bool OpenGLRenderer::uploadTexture(Texture& texture)
{
    forgetBindings();
    const GLenum target = textureTarget(texture.kind);
    if (target == 0) return false;
    // Faces may be missing; the filter below reads the first one's levels.
    if (!texture.images[0]) return false;
    const bool is3D = texture.kind == TEXKIND_3D;
    // The entry point is fetched at run time and is null where volumes are not supported.
    if (is3D && !gl.glTexImage3DEXT) return false;
    const GLint clampS = texture.clampS ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint clampT = texture.clampT ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const bool cube = texture.kind == TEXKIND_CUBE;
    // Cube faces ignore the texture's own clamp flags: repeating would blend in texels from the
    // opposite edge and show seams.
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, cube ? GL_CLAMP_TO_EDGE : clampS);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, cube ? GL_CLAMP_TO_EDGE : clampT);
    if (is3D) gl.glTexParameteri(target, GL_TEXTURE_WRAP_R, texture.clampR ? GL_CLAMP_TO_EDGE : GL_REPEAT);

    const int levels = is3D ? texture.volume()->levels : texture.image(0)->levels;
    const GLint mag = texture.nearest ? GL_NEAREST : GL_LINEAR;
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    // A mipmap filter on a texture with a single level would leave it incomplete, and GL would not
    // sample it. With several levels, even a nearest texture is minified trilinearly.
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : mag);

    if (is3D) {
        Image3D* volume = texture.volume();
        const UploadFormat f = volumeFormat(volume->bytesPerPixel);
        if (f.internalFormat == 0) return false;
        for (int level = 0; volume->getLevelData(level); level++) {
            gl.glTexImage3DEXT(target, level, GLenum(f.internalFormat), volume->getWidth(level), volume->getHeight(level),
                               volume->getDepth(level), 0, f.pixelFormat, f.type, volume->getLevelData(level));
        }
        return true;
    }
    const int faces = cube ? 6 : 1;
    for (int face = 0; face < faces; face++) {
        Image* image = texture.image(face);
        if (!image) return false;
        // The six face targets are consecutive values, so face 2 is positive X + 2, which is
        // positive Y.
        if (!uploadImage(texture, cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face : GL_TEXTURE_2D, image)) return false;
    }
    return true;
}

void OpenGLRenderer::unbindAllTextures()
{
    forgetBindings();
    for (int u = 0; u < unitCount; u++) {
        setActiveUnit(u);
        gl.glBindTexture(GL_TEXTURE_1D, 0);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        // Without the extension the target is unknown to GL, and binding it would raise an error.
        if (gl.EXT_texture3D) gl.glBindTexture(GL_TEXTURE_3D_EXT, 0);
        if (gl.ARB_texture_cube_map) gl.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
    }
}

// Makes textures[index] the active unit's texture, or none for -1. An index equal to the applied
// one returns before any GL call.
void OpenGLRenderer::applyTexture(int index)
{
    const int u = activeUnit;
    const int t = appliedTexture[u];
    if (index == t) return;
    // A pbuffer's image must be released before the pbuffer is drawn into again.
    if (t != -1 && textures[t].isRenderTarget) textures[t].renderTarget()->releaseAsTexture();
    switchEnabled(t == -1 ? 0 : textureTarget(textures[t].kind), index == -1 ? 0 : textureTarget(textures[index].kind));
    if (index != -1) {
        const Texture& texture = textures[index];
        const unsigned target = textureTarget(texture.kind);
        const bool pbuffers = renderTargetsArePbuffers();
        // Each pbuffer has its own context with its own bindings, so names noted under one render
        // target say nothing about the next.
        if (pbuffers && bindingsTarget != currentRenderTarget) {
            forgetBindings();
            bindingsTarget = currentRenderTarget;
        }
        // A pbuffer is bound to its texture anew each time.
        if ((texture.isRenderTarget && pbuffers) || !isBound(u, target, texture.name)) {
            gl.glBindTexture(target, texture.name);
            noteBound(u, target, texture.name);
        }
        // Must follow glBindTexture, since a pbuffer's image attaches to the texture bound at that
        // moment.
        if (texture.isRenderTarget) texture.renderTarget()->bindAsTexture();
    }
    appliedTexture[u] = index;
}
