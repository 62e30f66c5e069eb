// PbufferRenderTarget: a pbuffer bound to its entry's texture.
#include "renderer/gl/PbufferRenderTarget.h"

#include "platform/Pbuffer.h"
#include "renderer/gl/GLExtensions.h"

// Draws into a pbuffer and lends its colour buffer to a texture. create makes both, makeCurrent
// switches to the pbuffer's context for drawing, and bindAsTexture and releaseAsTexture enclose
// the time in which the image is sampled. The texture and its parameters belong to the context
// current during create, not to the pbuffer's own.
bool renderTargetsArePbuffers() { return gl.WGL_ARB_pbuffer && gl.WGL_ARB_render_texture && pbuffersAvailable(); }

PbufferRenderTarget::~PbufferRenderTarget() { destroy(); }

bool PbufferRenderTarget::create(int width, int height, bool mipmaps, bool cube, int format)
{
    this->width = width;
    this->height = height;
    // Bits per channel and pixel type by the format parameter.
    PbufferRequest request = {width, height, 0, format > 3, cube, mipmaps};
    // Format 2 gives 16 bits with the format > 3 flag off, and 5 gives 16 bits with it on. A
    // format outside 0 to 9 leaves channelBits at 0.
    if (format == 0) request.channelBits = 8;
    else if (format >= 1 && format <= 6) request.channelBits = 16;
    else if (format >= 7 && format <= 9) request.channelBits = 32;

    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_ARB : GL_TEXTURE_2D;
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    pbuffer = createPbuffer(request);
    // A new pbuffer brings a new context, so the next makeCurrent has to send the fixed state
    // again.
    fixedStateSet = false;
    if (!pbuffer) {
        glDeleteTextures(1, &texture);
        texture = 0;
        return false;
    }
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
    return true;
}

// Leaves the texture name alone. The pointer is cleared because the destructor calls this again
// after deleteTexture has.
bool PbufferRenderTarget::destroy()
{
    destroyPbuffer(pbuffer);
    pbuffer = nullptr;
    return true;
}

bool PbufferRenderTarget::bindAsTexture() { return bindPbufferImage(pbuffer); }

bool PbufferRenderTarget::releaseAsTexture() { return releasePbufferImage(pbuffer); }

bool PbufferRenderTarget::makeCurrent()
{
    makePbufferCurrent(pbuffer);
    // GL state goes to the current context, so this has to come after the switch.
    if (!fixedStateSet) {
        applyRendererState(fixed.multisample);
        applySceneState(fixed.scene);
        const float* clear = fixed.scene.targetClearColor;
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        fixedStateSet = true;
    }
    return true;
}

bool PbufferRenderTarget::doNothing() { return true; }

bool PbufferRenderTarget::isLost() { return pbufferLost(pbuffer); }

bool PbufferRenderTarget::setCubeFace(int face) { return setPbufferCubeFace(pbuffer, face); }
