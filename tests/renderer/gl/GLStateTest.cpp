// Redundant-state filtering of the OpenGL renderer, measured by counting
// the GL calls it makes against a real context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "assets/Image.h"
#include "renderer/Anisotropy.h"
#include "TestRenderer.h"
#include "support/TempDir.h"
#include "GLCallLog.h"
#include "GLTestWindow.h"

namespace {

using glcalllog::calls;
using glcalllog::entry;
using Calls = std::vector<std::string>;

// Runs the renderer on a hidden window and checks which GL calls reach the driver. A test first
// creates its textures and programs, then routes GL through the call log, so that only later calls
// are counted. It sets state, applies it and compares the log with the calls expected, clearing
// the log between steps. Setters record what the next apply should produce, and an apply without
// them returns to the defaults, so a repeated pass must set everything again. Where the log can't
// tell enough, GL itself is queried.
const char* kVertexProgram = "!!ARBvp1.0\nMOV result.position, vertex.position;\nMOV result.color, vertex.color;\nEND\n";
const char* kFragmentProgram = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";

// Makes a black RGB picture with one level, three bytes to a texel: 48 bytes at the default size.
// The tests hand the image to the renderer and don't delete it.
Image* smallImage(int size = 4)
{
    Image* image = new Image();
    image->setPixels(static_cast<unsigned char*>(std::calloc(size_t(size * size), 3)), size, size, FORMAT_RGB8, true, false);
    return image;
}

Image3D* smallVolume()
{
    Image3D* volume = new Image3D();
    // The size must agree with the fields below: 4 x 4 x 4 texels of one byte are 64 bytes.
    volume->pixels = static_cast<unsigned char*>(std::calloc(64, 1));
    volume->width = volume->height = volume->depth = 4;
    volume->bytesPerPixel = 1;
    volume->levels = 1;
    return volume;
}

class GLState : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The macro is an assertion, so without a context it leaves SetUp as a failure and the
        // test body doesn't run. The program files are written only after it.
        REQUIRE_GL(window);
        std::ofstream(dir.file("p.vsh"), std::ios::binary) << kVertexProgram;
        std::ofstream(dir.file("p.fsh"), std::ios::binary) << kFragmentProgram;
    }
    std::string file(const char* name) const { return dir.file(name); }

    // Everything of a typical pass: two textures, both programs, blending.
    void setPass(Renderer& r, int t0, int t1, int vp, int fp)
    {
        r.setTexture(0, t0);
        r.setTexture(1, t1);
        r.setTextureCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
        r.setVertexShader(vp);
        r.setFragmentShader(fp);
        r.setBlending(ONE, ONE, BLENDMODE_ADD);
    }

    // Compares only the start of an entry. A bare name such as glEnable therefore counts that call
    // with any argument, while glEnable(0xBE2) counts it for blending alone. A name that begins
    // another function's name would count that one too.
    size_t countOf(const std::string& name) const
    {
        size_t n = 0;
        for (const std::string& c : calls()) n += c.compare(0, name.size(), name) == 0;
        return n;
    }

    // As a fixture member the window outlives the renderer, which is a local of the test body, so
    // the context still exists when the renderer is destroyed.
    GLTestWindow window;
    TempDir dir;
};

TEST_F(GLState, SecondApplyOfTheSameStateOnlyWalksTheUnits)
{
    TestRenderer r(window.window, window.context);
    // With a single unit no unit is ever selected, and the counts below would not hold.
    ASSERT_GT(r.getUnitCount(), 1);
    int t0 = r.addTexture(smallImage(), 0);
    int t1 = r.addTexture(smallImage(), 0);
    int vp = r.addVertexShader(file("p.vsh").c_str());
    int fp = r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, file("p.fsh").c_str());
    // Routing starts after the textures and programs are made, so that their uploads stay out of
    // the log.
    glcalllog::route();

    setPass(r, t0, t1, vp, fp);
    r.apply();
    EXPECT_GT(calls().size(), size_t(r.getUnitCount()));
    calls().clear();
    // Has to be repeated, as the first apply used up the state that was set. Without it the second
    // apply would switch textures, programs and blending off.
    setPass(r, t0, t1, vp, fp);
    r.apply();
    // The total equals the number of unit selections counted on the next line, so nothing else was
    // sent. With four units, for example, the log holds four glActiveTextureARB entries and no
    // bind or enable.
    EXPECT_EQ(calls().size(), size_t(r.getUnitCount()));
    EXPECT_EQ(countOf("glActiveTextureARB"), size_t(r.getUnitCount()));
    // The walk goes upwards and leaves the last unit active, which is why other tests select unit
    // 0 before they query GL.
    EXPECT_EQ(r.getActiveUnit(), r.getUnitCount() - 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLState, BlendingFromTheDefaults)
{
    TestRenderer r(window.window, window.context);
    glcalllog::route();
    r.setBlending(ONE, ONE, BLENDMODE_ADD);
    r.apply();
    // Entries carry the first argument in hexadecimal: 0x1 is GL_ONE and 0xBE2 is GL_BLEND. Adding
    // is already the equation in force, so no equation call is expected.
    EXPECT_EQ(countOf("glBlendFunc(0x1)"), 1u);
    EXPECT_EQ(countOf("glEnable(0xBE2)"), 1u);
    EXPECT_EQ(countOf("glBlendEquationEXT"), 0u);

    calls().clear();
    // Nothing was set since the last apply, so blending goes back to off. The full log is
    // compared, order included: the units in rising order if there are several, then one
    // glDisable.
    r.apply();
    Calls expected;
    if (r.getUnitCount() > 1) {
        for (int u = 0; u < r.getUnitCount(); u++) expected.push_back(entry("glActiveTextureARB", GL_TEXTURE0_ARB + u));
    }
    expected.push_back(entry("glDisable", GL_BLEND));
    EXPECT_EQ(calls(), expected);

    // A new equation is sent only where blend equations exist, and once.
    calls().clear();
    r.setBlending(ONE, ONE, BLENDMODE_SUBTRACT);
    r.apply();
    EXPECT_EQ(countOf("glBlendEquationEXT"), gl.EXT_blend_equation ? 1u : 0u);
    // The factors from the first pass are remembered while blending is off, so ONE, ONE need not
    // be sent again.
    EXPECT_EQ(countOf("glBlendFunc"), 0u);
}

TEST_F(GLState, CombinerProgrammingFollowsTheRecordedOps)
{
    TestRenderer r(window.window, window.context);
    glcalllog::route();
    r.setActiveUnit(0);
    // Plain replacement in both colour and alpha has a texture environment mode of its own, so one
    // call is enough and the combiners stay unused.
    r.applyTextureCombine(COMBINE_REPLACE_TEXTURE, COMBINE_REPLACE_TEXTURE);
    EXPECT_EQ(calls(), (Calls{entry("glTexEnvi", GL_TEXTURE_ENV_MODE)}));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);

    calls().clear();
    // Different operations for colour and alpha need the combine mode. Only the alpha operation
    // differs from the recorded pair, so the mode is followed by the alpha operation and its two
    // sources with their operands: six calls.
    r.applyTextureCombine(COMBINE_REPLACE_TEXTURE, COMBINE_MODULATE);
    EXPECT_EQ(calls(), (Calls{entry("glTexEnvi", GL_TEXTURE_ENV_MODE), entry("glTexEnvi", GL_COMBINE_ALPHA_ARB),
                              entry("glTexEnvi", GL_SOURCE0_ALPHA_ARB), entry("glTexEnvi", GL_OPERAND0_ALPHA_ARB),
                              entry("glTexEnvi", GL_SOURCE1_ALPHA_ARB), entry("glTexEnvi", GL_OPERAND1_ALPHA_ARB)}));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_COMBINE_ARB);

    calls().clear();
    // Both operations now equal the recorded ones, so the whole step is skipped.
    r.applyTextureCombine(COMBINE_REPLACE_TEXTURE, COMBINE_MODULATE);
    EXPECT_TRUE(calls().empty());

    // Interpolation by texture alpha: the third operand is alpha in the colour combiner too.
    r.applyTextureCombine(COMBINE_INTERPOLATE_TEXTURE_ALPHA, COMBINE_MODULATE);
    GLint operand = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_OPERAND2_RGB_ARB, &operand);
    EXPECT_EQ(operand, GL_SRC_ALPHA);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLState, NoneFromTheDefaultsOnlySwitchesToCombine)
{
    TestRenderer r(window.window, window.context);
    glcalllog::route();
    r.setActiveUnit(0);
    r.applyTextureCombine(COMBINE_NONE, COMBINE_NONE);
    // One call in the log means that no combiner operation, source or operand was sent.
    EXPECT_EQ(calls(), (Calls{entry("glTexEnvi", GL_TEXTURE_ENV_MODE)}));
}

TEST_F(GLState, TexGenEnablesOnlyFromNone)
{
    TestRenderer r(window.window, window.context);
    glcalllog::route();
    r.setActiveUnit(0);
    r.applyTexGen(TEXGEN_OBJECT_LINEAR);
    // S, T, R and Q are switched on and given a mode each, hence four calls of either kind.
    EXPECT_EQ(countOf("glEnable"), 4u);
    EXPECT_EQ(countOf("glTexGeni"), 4u);
    calls().clear();
    // Generation is already on, so going from one mode to another sends the four modes and no
    // enables.
    r.applyTexGen(TEXGEN_EYE_LINEAR);
    EXPECT_EQ(calls(), (Calls{entry("glTexGeni", GL_S), entry("glTexGeni", GL_T), entry("glTexGeni", GL_R),
                              entry("glTexGeni", GL_Q)}));
    calls().clear();
    // Turning generation off sends four disables and leaves the modes alone.
    r.applyTexGen(TEXGEN_NONE);
    EXPECT_EQ(countOf("glDisable"), 4u);
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(GLState, OneUnitNeverSelectsAUnit)
{
    // Must be cleared before the renderer is made, as its unit count is already fixed at 1 right
    // after construction. The window's destructor resets the table.
    gl.ARB_multitexture = false;
    TestRenderer r(window.window, window.context);
    EXPECT_EQ(r.getUnitCount(), 1);
    int t = r.addTexture(smallImage(), 0);
    glcalllog::route();
    r.setTexture(0, t);
    r.apply();
    r.apply();
    // Releasing is part of the check: it must not select a unit either.
    r.releaseAll();
    EXPECT_EQ(countOf("glActiveTextureARB"), 0u);
}

TEST_F(GLState, TextureKindChangesSwitchTheEnables)
{
    TestRenderer r(window.window, window.context);
    int a = r.addTexture(smallImage(), 0);
    int b = r.addTexture(smallImage(), 0);
    int v = r.addTexture3D(smallVolume(), TEX_NOMIPMAPS);
    ASSERT_GE(v, 0);
    glcalllog::route();
    r.setActiveUnit(0);
    // Coming from no texture, the target is enabled and then bound. The next texture has the same
    // kind, so its bind alone is enough.
    r.applyTexture(a);
    EXPECT_EQ(calls(), (Calls{entry("glEnable", GL_TEXTURE_2D), entry("glBindTexture", GL_TEXTURE_2D)}));
    calls().clear();
    r.applyTexture(b);
    EXPECT_EQ(calls(), (Calls{entry("glBindTexture", GL_TEXTURE_2D)}));
    calls().clear();
    // The old target has to be disabled when the kind changes. In fixed-function GL an enabled 3D
    // target wins over a 2D one, so going back to a flat picture with both enabled would still
    // sample the volume.
    r.applyTexture(v);
    EXPECT_EQ(calls(), (Calls{entry("glDisable", GL_TEXTURE_2D), entry("glEnable", GL_TEXTURE_3D_EXT),
                              entry("glBindTexture", GL_TEXTURE_3D_EXT)}));
    calls().clear();
    // An index of -1 means no texture: the current target is disabled and nothing is bound.
    r.applyTexture(-1);
    EXPECT_EQ(calls(), (Calls{entry("glDisable", GL_TEXTURE_3D_EXT)}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLState, FragmentStageKinds)
{
    TestRenderer r(window.window, window.context);
    int p1 = r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, file("p.fsh").c_str());
    // The same file is loaded twice to get two programs of one kind. Switching between them must
    // bind without touching the enables, where 0x8804 is GL_FRAGMENT_PROGRAM_ARB.
    int p2 = r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, file("p.fsh").c_str());
    glcalllog::route();

    r.setFragmentShader(p1);
    r.apply();
    EXPECT_EQ(countOf("glEnable(0x8804)"), 1u);
    calls().clear();
    r.setFragmentShader(p2);
    r.apply();
    EXPECT_EQ(countOf("glBindProgramARB(0x8804)"), 1u);
    EXPECT_EQ(countOf("glEnable"), 0u);
    EXPECT_EQ(countOf("glDisable"), 0u);

    // The other kind has its own enable, 0x8920, so the switch turns one stage off and the other
    // on.
    if (gl.ATI_fragment_shader) {
        int ati = r.addFragmentShader(GL_FRAGMENT_SHADER_ATI, nullptr);
        calls().clear();
        r.setFragmentShader(ati);
        r.apply();
        EXPECT_EQ(countOf("glDisable(0x8804)"), 1u);
        EXPECT_EQ(countOf("glEnable(0x8920)"), 1u);
        EXPECT_EQ(countOf("glBindFragmentShaderATI"), 1u);
        // Puts the ARB program back, so that the last part starts from the same state whether or
        // not this block ran.
        r.setFragmentShader(p1);
        r.apply();
    }

    // Without a fragment shader the stage is turned off once.
    calls().clear();
    r.apply();
    EXPECT_EQ(countOf("glDisable(0x8804)"), 1u);
    calls().clear();
    r.apply();
    EXPECT_EQ(countOf("glDisable"), 0u);
}

TEST_F(GLState, VertexProgramIsBoundOnce)
{
    TestRenderer r(window.window, window.context);
    int vp = r.addVertexShader(file("p.vsh").c_str());
    glcalllog::route();
    r.setVertexShader(vp);
    r.apply();
    // Set again because an apply doesn't keep it for the next one. The bind and the enable of
    // 0x8620, the ARB vertex program target, must still appear once over both passes.
    r.setVertexShader(vp);
    r.apply();
    EXPECT_EQ(countOf("glEnable(0x8620)"), 1u);
    EXPECT_EQ(countOf("glBindProgramARB(0x8620)"), 1u);
}

TEST_F(GLState, SwitchingToTheCurrentTargetMakesNoCall)
{
    TestRenderer r(window.window, window.context);
    int target = r.addRenderTarget(16, 16, false, false, 0);
    ASSERT_GE(target, 0);
    glcalllog::route();
    // The window is target -1 and is current at the start. A switch returns true only if the
    // target really changed.
    EXPECT_FALSE(r.setRenderTarget(-1));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(r.setRenderTarget(target));
    calls().clear();
    EXPECT_FALSE(r.setRenderTarget(target));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(r.setRenderTarget(-1));
}

// The driver's maximum anisotropy and its name.
GLfloat driverMaximumAnisotropy()
{
    // Stays 0 if the query fails, as GL leaves the variable untouched on an error.
    GLfloat maximum = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
    return maximum;
}

const char* rendererName() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

GLfloat anisotropyOf(const Renderer& r, int index)
{
    // The 2D binding of the active unit is saved and put back, because these calls bypass the
    // renderer. Otherwise the renderer would take a texture for bound that no longer is, and skip
    // a bind it needs.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, r.getTexture(index).name);
    GLfloat value = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return value;
}

// Sets a texture's anisotropy behind the renderer, so that a later change by it shows.
void presetAnisotropy(const Renderer& r, int index, GLfloat value)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, r.getTexture(index).name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, value);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

TEST_F(GLState, AnisotropyIsSetAndTheBindingKept)
{
    if (!gl.EXT_texture_filter_anisotropic) GTEST_SKIP() << "SKIPPED: no GL_EXT_texture_filter_anisotropic";
    TestRenderer r(window.window, window.context);
    const GLfloat maximum = driverMaximumAnisotropy();
    const GLfloat on = usableAnisotropy(maximum, rendererName());
    // The setting is read when a texture is added, so a gets anisotropy and b, added after the
    // change, does not.
    r.useAnisotropic = true;
    int a = r.addTexture(smallImage(), 0);
    r.useAnisotropic = false;
    int b = r.addTexture(smallImage(), 0);

    r.setTexture(0, b);
    r.apply();
    // The apply leaves the last unit active. Unit 0 is the one that holds b, and the binding query
    // below reads the active unit.
    r.setActiveUnit(0);
    EXPECT_EQ(anisotropyOf(r, a), on);
    EXPECT_EQ(anisotropyOf(r, b), 1.0f);

    // Walking every live texture as the menu command does; unit 0 keeps b bound.
    // b starts at the driver's maximum, so the walk shows also where "on" is 1.
    presetAnisotropy(r, b, maximum);
    // Passing -1 starts the walk, and the function returns -1 after the last live texture.
    for (int i = r.nextTexture(-1); i != -1; i = r.nextTexture(i)) r.setAnisotropic(i, true);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), r.getTexture(b).name);
    EXPECT_EQ(anisotropyOf(r, b), on);
    // Starts a from the maximum so that its fall to 1 must come from the renderer, even on a
    // driver where its usable value was already 1.
    presetAnisotropy(r, a, maximum);
    r.setAnisotropic(a, false);
    EXPECT_EQ(anisotropyOf(r, a), 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLState, AnisotropicTexturesGetTheSafeValueOfThisDriver)
{
    if (!gl.EXT_texture_filter_anisotropic) GTEST_SKIP() << "SKIPPED: no GL_EXT_texture_filter_anisotropic";
    TestRenderer r(window.window, window.context);
    r.useAnisotropic = true;
    const int texture = r.addTexture(smallImage(), 0);
    const GLfloat maximum = driverMaximumAnisotropy();
    const GLfloat value = anisotropyOf(r, texture);
    // The value comes from the driver's limit and the renderer name together, so it may lie below
    // the limit. The two checks after it hold it between 1, which means off, and the limit.
    EXPECT_EQ(value, usableAnisotropy(maximum, rendererName()));
    EXPECT_GE(value, 1.0f);
    EXPECT_LE(value, maximum);
    // Frames of the board at grazing angles take minutes on llvmpipe with any value from 2.
    if (std::strstr(rendererName(), "llvmpipe")) {
        EXPECT_EQ(value, 1.0f) << rendererName();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
