// FramebufferRenderTarget: a framebuffer object drawn in the window's context.
#include "renderer/gl/FramebufferRenderTarget.h"

#include "renderer/gl/GLExtensions.h"

// Lets a texture be drawn into through a framebuffer object as if it had a context of its own.
// Viewport, clear colour and matrices belong to the one shared context, so the window and each
// target keep a copy, saved on leaving and restored on entering. shared.active names the target
// being drawn into, null for the window, and makeCurrent and returnToWindow keep it in step with
// the binding. create and setCubeFace bind the framebuffer only briefly and put the previous one
// back.
void saveDrawState(TargetViewState& state)
{
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, state.clearColor);
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelview);
    glGetIntegerv(GL_MATRIX_MODE, &state.matrixMode);
}

void restoreDrawState(const TargetViewState& state)
{
    glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    glClearColor(state.clearColor[0], state.clearColor[1], state.clearColor[2], state.clearColor[3]);
    // glLoadMatrixf writes to the matrix selected by the mode, so each load needs its mode first
    // and the saved mode comes last.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(state.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(state.modelview);
    // Modelview is already selected at this point.
    if (GLenum(state.matrixMode) != GL_MODELVIEW) glMatrixMode(GLenum(state.matrixMode));
}

namespace {

// Colour storage by the format parameter: bits per channel and float or not.
void colourFormat(int format, GLint& internalFormat, GLenum& type)
{
    // Numbers within a group share one storage: 5 fails the test for 3, passes the one for 6 and
    // gets 16-bit float, as 4 and 6 do.
    if (format < 0) {
        internalFormat = GL_RGBA, type = GL_UNSIGNED_BYTE;
    } else if (format == 0) {
        internalFormat = GL_RGBA8, type = GL_UNSIGNED_BYTE;
    } else if (format <= 3) {
        internalFormat = GL_RGBA16, type = GL_UNSIGNED_SHORT;
    } else if (format <= 6) {
        internalFormat = GL_RGBA16F_ARB, type = GL_FLOAT;
    } else {
        internalFormat = GL_RGBA32F_ARB, type = GL_FLOAT;
    }
}

void identity(float* m)
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix.
    for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

GLuint boundFramebuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &name);
    return GLuint(name);
}

}  // namespace

bool FramebufferRenderTarget::create(int width, int height, bool mipmaps, bool cube, int format)
{
    this->width = width;
    this->height = height;
    this->mipmaps = mipmaps;
    this->cube = cube;
    // Returns before any GL object is made, so there is nothing to undo.
    if (!gl.EXT_framebuffer_object || width < 1 || height < 1) return false;

    GLint internalFormat;
    GLenum type;
    colourFormat(format, internalFormat, type);
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_ARB : GL_TEXTURE_2D;
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    // A cube texture is complete only when its six faces have the same size and format.
    for (int face = 0; face < (cube ? 6 : 1); face++) {
        GLenum faceTarget = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face : GL_TEXTURE_2D;
        glTexImage2D(faceTarget, 0, internalFormat, width, height, 0, GL_RGBA, type, nullptr);
    }
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) {
        glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
        // Allocates the smaller levels now; the mipmap filter set above needs the full chain for
        // the texture to be complete.
        gl.glGenerateMipmapEXT(target);
    }

    // Another target may be current during creation, so its binding is remembered rather than
    // assuming the window's 0.
    const GLuint previous = boundFramebuffer();
    gl.glGenRenderbuffersEXT(1, &depthBuffer);
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBuffer);
    // The depth buffer takes the colour texture's size because this extension requires attachments
    // of equal dimensions.
    gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    gl.glGenFramebuffersEXT(1, &framebuffer);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                 cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB : GL_TEXTURE_2D, texture, 0);
    gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer);
    // The check looks at the bound framebuffer, so it must come before the previous one is bound
    // again.
    const bool complete = gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, previous);
    if (!complete) {
        // freeObjects leaves the colour texture alone, so that is deleted separately.
        freeObjects();
        glDeleteTextures(1, &texture);
        texture = 0;
        return false;
    }

    // The first makeCurrent restores this copy, so it is filled beforehand with a full-size
    // viewport, the fixed clear colour and identity matrices.
    own.viewport[2] = width;
    own.viewport[3] = height;
    for (int i = 0; i < 4; i++) own.clearColor[i] = fixed.targetClearColor[i];
    identity(own.projection);
    identity(own.modelview);
    own.matrixMode = GL_MODELVIEW;
    return true;
}

void FramebufferRenderTarget::freeObjects()
{
    if (framebuffer) gl.glDeleteFramebuffersEXT(1, &framebuffer);
    if (depthBuffer) gl.glDeleteRenderbuffersEXT(1, &depthBuffer);
    // Zeroed names make a second call harmless.
    framebuffer = depthBuffer = 0;
}

bool FramebufferRenderTarget::destroy()
{
    // Deleting the bound framebuffer would drop back to the window without its viewport and
    // matrices, and leave shared.active pointing at this target.
    if (shared.active == this) returnToWindow(shared);
    freeObjects();
    return true;
}

bool FramebufferRenderTarget::makeCurrent()
{
    if (shared.active == this) return true;
    // The outgoing state must be saved before the restore overwrites it. Going from target A
    // straight to B saves into A and leaves the window's copy intact for the later return.
    if (shared.active) saveDrawState(shared.active->own);
    else saveDrawState(shared.window);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    restoreDrawState(own);
    shared.active = this;
    return true;
}

void FramebufferRenderTarget::returnToWindow(FramebufferSwitch& shared)
{
    // With the window already current, its saved copy may be stale and must not be restored.
    if (!shared.active) return;
    saveDrawState(shared.active->own);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    restoreDrawState(shared.window);
    shared.active = nullptr;
}

bool FramebufferRenderTarget::bindAsTexture()
{
    // The texture is bound on the active unit; refresh its chain from the drawing.
    if (mipmaps) gl.glGenerateMipmapEXT(cube ? GL_TEXTURE_CUBE_MAP_ARB : GL_TEXTURE_2D);
    return true;
}

bool FramebufferRenderTarget::releaseAsTexture() { return true; }

bool FramebufferRenderTarget::doNothing() { return true; }

// A framebuffer object's contents are never lost.
bool FramebufferRenderTarget::isLost() { return false; }

bool FramebufferRenderTarget::setCubeFace(int face)
{
    if (!cube || face < 0 || face > 5) return false;
    // The face may be chosen while this target isn't current, so the binding is put back
    // afterwards.
    const GLuint previous = boundFramebuffer();
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    // The face constants are consecutive, so face 3 selects -Y. The faces share one depth buffer,
    // which keeps the previous face's depths until cleared.
    gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face,
                                 texture, 0);
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, previous);
    return true;
}
