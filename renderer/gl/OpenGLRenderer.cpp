// OpenGLRenderer: its context made current and render state applied.
#include "renderer/gl/OpenGLRenderer.h"

#include "platform/GLContext.h"
#include "renderer/Anisotropy.h"
#include "renderer/gl/GLExtensions.h"

// Sets up a renderer on a context that is already current and turns requested render state into GL
// calls. The apply methods compare a request with the values they recorded last and send the
// differences, so GL state changed behind their back leaves the record wrong. Texture combining
// and coordinate generation are recorded per unit and act on activeUnit, so setActiveUnit has to
// come before them.
OpenGLRenderer::OpenGLRenderer(NativeWindow* window, void* context, bool multisample)
    : window(window), context(context)
{
    fixed.multisample = multisample;
    applyRendererState(multisample);
    rgbOrder = RGB_ORDER;
    if (gl.ARB_multitexture) {
        GLint units = 1;
        gl.glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        // Keeps the count between 1 and the size of the per-unit arrays: a driver's 0 becomes 1,
        // and anything above MAX_TEXTURE_UNITS is cut to it.
        unitCount = units < 1 ? 1 : units > MAX_TEXTURE_UNITS ? MAX_TEXTURE_UNITS : units;
    }
    if (gl.EXT_texture_filter_anisotropic) {
        // Starts at 1, meaning no anisotropy, which stays in place if the query writes nothing.
        GLfloat driverMaximum = 1;
        gl.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &driverMaximum);
        maxAnisotropy = usableAnisotropy(driverMaximum, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    resetToDefaults();
    forgetBindings();
}

void switchEnabled(unsigned from, unsigned to)
{
    if (from == to) return;
    // The old capability goes off before the new one comes on, and 0 on either side skips that
    // half: from 0 to a program just enables, from a program to 0 just disables.
    if (from) gl.glDisable(from);
    if (to) gl.glEnable(to);
}

void OpenGLRenderer::setFixedState(const FixedState& state)
{
    fixed.scene = state;
    applySceneState(state);
}

bool OpenGLRenderer::makeWindowCurrent()
{
    // Comes first so that a framebuffer target still drawing has its state saved before the window
    // is drawn into again.
    FramebufferRenderTarget::returnToWindow(framebuffers);
    makeGLCurrent(window, context);
    return true;
}

void OpenGLRenderer::setActiveUnit(int unit)
{
    if (unit == activeUnit) return;
    activeUnit = unit;
    gl.glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

namespace {

// One row describes a combine operation: the GL function and up to three arguments for it.
// programCombiner uses the row for colour and, unless colourOnly is set, for alpha too.
struct CombinerSetup {
    GLint function;
    GLint sources[3];  // 0 = unused; -1 = this unit, -2 = the next unit
    // GL_DOT3_RGBA_ARB writes its result to alpha as well, so there is no separate alpha function
    // to set.
    bool colourOnly;
    // Takes the third argument, the interpolation weight, from the source's alpha even when colour
    // is combined.
    bool thirdOperandAlpha;
};

// Indexed by the combine operation itself, so the rows must stay in the order of the COMBINE_
// values. GL interpolates as first * third + second * (1 - third): in the last row a texture alpha
// of 0.25 gives a quarter of the previous colour and three quarters of the texture's.
const CombinerSetup combinerSetups[] = {
    {0, {0, 0, 0}, false, false},                                                     // NONE
    {GL_MODULATE, {GL_PREVIOUS_ARB, GL_TEXTURE, 0}, false, false},                      // MODULATE
    {GL_DOT3_RGBA_ARB, {GL_PREVIOUS_ARB, GL_TEXTURE, 0}, true, false},                  // DOT3
    {GL_DOT3_RGBA_ARB, {-1, -2, 0}, true, false},                                       // DOT3_NEXT
    {GL_ADD, {GL_PREVIOUS_ARB, GL_TEXTURE, 0}, false, false},                           // ADD
    {GL_REPLACE, {GL_TEXTURE, 0, 0}, false, false},                                     // REPLACE_TEXTURE
    {GL_REPLACE, {GL_PREVIOUS_ARB, 0, 0}, false, false},                                // REPLACE_PREVIOUS
    {GL_INTERPOLATE_ARB, {GL_TEXTURE, GL_PREVIOUS_ARB, GL_PRIMARY_COLOR_ARB}, false, false},
    {GL_INTERPOLATE_ARB, {GL_PRIMARY_COLOR_ARB, GL_PREVIOUS_ARB, GL_TEXTURE}, false, false},
    {GL_INTERPOLATE_ARB, {GL_PREVIOUS_ARB, GL_TEXTURE, GL_TEXTURE}, false, true},       // INTERPOLATE_TEXTURE_ALPHA
};

// These four arrays run in parallel, with the argument's number as the index.
const GLenum colourSources[3] = {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB};
const GLenum colourOperands[3] = {GL_OPERAND0_RGB_ARB, GL_OPERAND1_RGB_ARB, GL_OPERAND2_RGB_ARB};
const GLenum alphaSources[3] = {GL_SOURCE0_ALPHA_ARB, GL_SOURCE1_ALPHA_ARB, GL_SOURCE2_ALPHA_ARB};
const GLenum alphaOperands[3] = {GL_OPERAND0_ALPHA_ARB, GL_OPERAND1_ALPHA_ARB, GL_OPERAND2_ALPHA_ARB};

}  // namespace

void OpenGLRenderer::programCombiner(bool alpha, int op)
{
    // COMBINE_NONE and values outside the table leave the combiner as it is, which also keeps the
    // index below in range.
    if (op <= COMBINE_NONE || op > COMBINE_INTERPOLATE_TEXTURE_ALPHA) return;
    const CombinerSetup& setup = combinerSetups[op];
    if (alpha && setup.colourOnly) return;
    gl.glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA_ARB : GL_COMBINE_RGB_ARB, setup.function);
    for (int n = 0; n < 3; n++) {
        GLint source = setup.sources[n];
        if (source == 0) continue;
        // The placeholders become real units here, because the table cannot know which one is
        // active: on unit 1, -1 gives GL_TEXTURE1_ARB and -2 gives GL_TEXTURE2_ARB.
        if (source == -1) source = GL_TEXTURE0_ARB + activeUnit;
        if (source == -2) source = GL_TEXTURE0_ARB + activeUnit + 1;
        // Alpha combiners accept alpha operands only; colour takes the source's colour except for
        // a weight marked thirdOperandAlpha.
        GLint operand = alpha || (n == 2 && setup.thirdOperandAlpha) ? GL_SRC_ALPHA : GL_SRC_COLOR;
        gl.glTexEnvi(GL_TEXTURE_ENV, alpha ? alphaSources[n] : colourSources[n], source);
        gl.glTexEnvi(GL_TEXTURE_ENV, alpha ? alphaOperands[n] : colourOperands[n], operand);
    }
}

void OpenGLRenderer::applyTextureCombine(int colorOp, int alphaOp)
{
    const int u = activeUnit;
    if (colorOp == appliedColorOp[u] && alphaOp == appliedAlphaOp[u]) return;
    // When colour and alpha share one of these simple operations, a plain environment mode does
    // the work in a single call.
    if (colorOp == alphaOp && (colorOp == COMBINE_MODULATE || colorOp == COMBINE_ADD || colorOp == COMBINE_REPLACE_TEXTURE)) {
        GLint mode = colorOp == COMBINE_MODULATE ? GL_MODULATE : colorOp == COMBINE_ADD ? GL_ADD : GL_REPLACE;
        gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    } else {
        gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        if (colorOp != appliedColorOp[u]) programCombiner(false, colorOp);
        if (alphaOp != appliedAlphaOp[u]) programCombiner(true, alphaOp);
    }
    appliedColorOp[u] = colorOp;
    appliedAlphaOp[u] = alphaOp;
}

void OpenGLRenderer::applyTexGen(int mode)
{
    const int u = activeUnit;
    if (mode == appliedTexGen[u]) return;
    static const GLenum enables[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    static const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
    if (mode == TEXGEN_NONE) {
        for (GLenum e : enables) gl.glDisable(e);
    } else {
        // The four coordinates are already enabled when one generating mode replaces another, so
        // from object to eye linear only the modes are sent.
        if (appliedTexGen[u] == TEXGEN_NONE) {
            for (GLenum e : enables) gl.glEnable(e);
        }
        GLint glMode = mode == TEXGEN_OBJECT_LINEAR ? GL_OBJECT_LINEAR : mode == TEXGEN_EYE_LINEAR ? GL_EYE_LINEAR : 0;
        // A mode that is neither object nor eye linear enables generation but leaves GL's
        // generation mode alone.
        if (glMode) {
            for (GLenum c : coords) gl.glTexGeni(c, GL_TEXTURE_GEN_MODE, glMode);
        }
    }
    appliedTexGen[u] = mode;
}

void OpenGLRenderer::applyBlending(int src, int dst, int equation)
{
    // Factors and equation are sent only while blending is wanted. A request made with blending
    // off is not recorded either, so the next one made with it on is still compared with what GL
    // really holds.
    if (pendingBlendOn) {
        if (src != appliedSrc || dst != appliedDst) {
            appliedSrc = src;
            appliedDst = dst;
            gl.glBlendFunc(GLenum(src), GLenum(dst));
        }
        // Without the extension the equation is neither sent nor recorded, and the null entry
        // point is not called.
        if (equation != appliedEquation && gl.EXT_blend_equation) {
            appliedEquation = equation;
            gl.glBlendEquationEXT(GLenum(equation));
        }
        if (!appliedBlendOn) {
            gl.glEnable(GL_BLEND);
            appliedBlendOn = true;
        }
    } else if (appliedBlendOn) {
        gl.glDisable(GL_BLEND);
        appliedBlendOn = false;
    }
}

void OpenGLRenderer::setSwapInterval(bool vsync)
{
    if (gl.WGL_EXT_swap_control) setGLSwapInterval(vsync ? 1 : 0);
}

void OpenGLRenderer::setAnisotropic(int textureIndex, bool on)
{
    if (!gl.EXT_texture_filter_anisotropic) return;
    const Texture& texture = textures[textureIndex];
    // Name 0 means there is no GL texture yet; binding it would change the parameters of GL's
    // default texture.
    if (texture.name == 0) return;
    const GLenum target = textureTarget(texture.kind);
    const GLenum binding = target == GL_TEXTURE_3D_EXT        ? GL_TEXTURE_BINDING_3D
                         : target == GL_TEXTURE_CUBE_MAP_ARB ? GL_TEXTURE_BINDING_CUBE_MAP_ARB
                                                              : GL_TEXTURE_BINDING_2D;
    // The filter setting belongs to the texture bound to the target, so this one is bound for a
    // moment. Putting the previous name back keeps the renderer's record of bound textures true
    // without forgetting it.
    GLint previous = 0;
    gl.glGetIntegerv(binding, &previous);
    gl.glBindTexture(target, texture.name);
    // A value of 1 is GL's default and turns anisotropic filtering off for this texture.
    gl.glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, on ? maxAnisotropy : 1.0f);
    gl.glBindTexture(target, GLuint(previous));
}
