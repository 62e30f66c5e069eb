/*
 * Checkers stand between the GL hooks and the library: each asks the library for its current
 * state, compares that with its own arguments and hands the result to pass, which counts a match
 * and makes the call either way. checkRedundantState installs them through interposeGLHook, which
 * also fills in the library pointers that pass calls through. The counts live in the one table of
 * checks() as plain integers without locking, so the GL calls must come from one thread. They run
 * on from installation; markRedundantStart and markRedundantEnd copy them and printRedundantState
 * reports the difference, so those three belong in that order.
 */
#include "bench/frame/RedundantState.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/frame/GLCallHooks.h"

namespace {

// redundant only grows; start and end are copies of it taken at the marks, so the count for a
// stretch of frames is end minus start.
struct Check {
    const char* name;
    void (*checker)();
    void (*library)();  // the library's function, called on by the checker
    uint64_t redundant = 0, start = 0, end = 0;
};

// Declared ahead because pass needs the table, while the table needs the checkers, which call
// pass.
std::vector<Check>& checks();

// The library's own query functions, outside the hooks.
template <class F>
F query(const char* name)
{
    static_assert(sizeof(F) == sizeof(void*), "a function pointer");
    // RTLD_NEXT searches the objects after the one holding this code, which steps over the hooks
    // defined in the executable. A plain glGetIntegerv would go through its hook and be counted as
    // a call of the program.
    void* found = dlsym(RTLD_NEXT, name);
    F f;
    // Copied as bytes because standard C++ does not guarantee a cast from an object pointer to a
    // function pointer; the assertion above keeps the sizes equal.
    std::memcpy(&f, &found, sizeof f);
    return f;
}

GLboolean isEnabled(GLenum cap)
{
    static auto f = query<GLboolean (*)(GLenum)>("glIsEnabled");
    return f(cap);
}

void integers(GLenum name, GLint* values)
{
    static auto f = query<void (*)(GLenum, GLint*)>("glGetIntegerv");
    f(name, values);
}

GLint integer(GLenum name)
{
    // Room for queries that write up to four values, of which only the first is returned.
    GLint values[4] = {};
    integers(name, values);
    return values[0];
}

void floats(GLenum name, GLfloat* values)
{
    static auto f = query<void (*)(GLenum, GLfloat*)>("glGetFloatv");
    f(name, values);
}

GLenum textureBinding(GLenum target)
{
    switch (target) {
    case GL_TEXTURE_1D: return GL_TEXTURE_BINDING_1D;
    case GL_TEXTURE_2D: return GL_TEXTURE_BINDING_2D;
    case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
    case GL_TEXTURE_CUBE_MAP: return GL_TEXTURE_BINDING_CUBE_MAP;
    // Zero marks a target without a known binding query; bindTexture then passes the call on
    // uncounted.
    default: return 0;
    }
}

GLenum bufferBinding(GLenum target)
{
    switch (target) {
    case GL_ARRAY_BUFFER_ARB: return GL_ARRAY_BUFFER_BINDING_ARB;
    case GL_ELEMENT_ARRAY_BUFFER_ARB: return GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB;
    default: return 0;
    }
}

// Index of each check in checks(), by its entry point.
enum Entry {
    // The order must match the rows in checks(): BIND_TEXTURE is 4 and picks the fifth row. An
    // entry added to one list alone would make later checkers count and call the wrong function.
    ENABLE, DISABLE, ENABLE_CLIENT_STATE, DISABLE_CLIENT_STATE, BIND_TEXTURE, MATRIX_MODE, CULL_FACE,
    FRONT_FACE, DEPTH_FUNC, DEPTH_MASK, SHADE_MODEL, BLEND_FUNC, ALPHA_FUNC, CLEAR_COLOR, VIEWPORT,
    COLOR_MASK, POLYGON_OFFSET, ACTIVE_TEXTURE, CLIENT_ACTIVE_TEXTURE, BIND_BUFFER, BIND_PROGRAM,
    BIND_FRAMEBUFFER,
};

// Counts the call when it changes nothing, then makes it.
template <class... Args>
void pass(Entry entry, bool redundant, Args... args)
{
    Check& check = checks()[entry];
    // The caller's comparison was evaluated as an argument, so it saw the state from before the
    // call below.
    if (redundant) check.redundant++;
    using F = void (*)(Args...);
    // F is built from the deduced argument types, so a checker must pass exactly the parameter
    // types of its entry point; an int given for a GLfloat would call through a wrong signature.
    F f;
    std::memcpy(&f, &check.library, sizeof f);
    f(args...);
}

void APIENTRY enable(GLenum cap) { pass(ENABLE, isEnabled(cap) == GL_TRUE, cap); }
void APIENTRY disable(GLenum cap) { pass(DISABLE, isEnabled(cap) == GL_FALSE, cap); }
void APIENTRY enableClientState(GLenum a) { pass(ENABLE_CLIENT_STATE, isEnabled(a) == GL_TRUE, a); }
void APIENTRY disableClientState(GLenum a) { pass(DISABLE_CLIENT_STATE, isEnabled(a) == GL_FALSE, a); }
void APIENTRY bindTexture(GLenum target, GLuint texture)
{
    const GLenum binding = textureBinding(target);
    pass(BIND_TEXTURE, binding && GLuint(integer(binding)) == texture, target, texture);
}
void APIENTRY matrixMode(GLenum mode) { pass(MATRIX_MODE, GLenum(integer(GL_MATRIX_MODE)) == mode, mode); }
void APIENTRY cullFace(GLenum mode) { pass(CULL_FACE, GLenum(integer(GL_CULL_FACE_MODE)) == mode, mode); }
void APIENTRY frontFace(GLenum mode) { pass(FRONT_FACE, GLenum(integer(GL_FRONT_FACE)) == mode, mode); }
void APIENTRY depthFunc(GLenum f) { pass(DEPTH_FUNC, GLenum(integer(GL_DEPTH_FUNC)) == f, f); }
void APIENTRY depthMask(GLboolean flag)
{
    // Both sides are reduced to a truth value, since any non-zero flag means true: a flag of 2
    // over a stored 1 changes nothing.
    pass(DEPTH_MASK, (integer(GL_DEPTH_WRITEMASK) != 0) == (flag != 0), flag);
}
void APIENTRY shadeModel(GLenum mode) { pass(SHADE_MODEL, GLenum(integer(GL_SHADE_MODEL)) == mode, mode); }
void APIENTRY blendFunc(GLenum s, GLenum d)
{
    pass(BLEND_FUNC, GLenum(integer(GL_BLEND_SRC)) == s && GLenum(integer(GL_BLEND_DST)) == d, s, d);
}
void APIENTRY alphaFunc(GLenum f, GLclampf ref)
{
    GLfloat now = 0;
    floats(GL_ALPHA_TEST_REF, &now);
    // The comparison is exact, so a reference value that the library clamps or rounds when storing
    // it counts as a change.
    pass(ALPHA_FUNC, GLenum(integer(GL_ALPHA_TEST_FUNC)) == f && now == ref, f, ref);
}
void APIENTRY clearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    GLfloat now[4] = {};
    floats(GL_COLOR_CLEAR_VALUE, now);
    pass(CLEAR_COLOR, now[0] == r && now[1] == g && now[2] == b && now[3] == a, r, g, b, a);
}
void APIENTRY viewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    GLint now[4] = {};
    integers(GL_VIEWPORT, now);
    pass(VIEWPORT, now[0] == x && now[1] == y && now[2] == w && now[3] == h, x, y, w, h);
}
void APIENTRY colorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    GLint now[4] = {};
    integers(GL_COLOR_WRITEMASK, now);
    pass(COLOR_MASK, (now[0] != 0) == (r != 0) && (now[1] != 0) == (g != 0) && (now[2] != 0) == (b != 0) &&
                         (now[3] != 0) == (a != 0),
         r, g, b, a);
}
void APIENTRY polygonOffset(GLfloat factor, GLfloat units)
{
    GLfloat f = 0, u = 0;
    floats(GL_POLYGON_OFFSET_FACTOR, &f);
    floats(GL_POLYGON_OFFSET_UNITS, &u);
    pass(POLYGON_OFFSET, f == factor && u == units, factor, units);
}
void APIENTRY activeTexture(GLenum unit) { pass(ACTIVE_TEXTURE, GLenum(integer(GL_ACTIVE_TEXTURE_ARB)) == unit, unit); }
void APIENTRY clientActiveTexture(GLenum unit)
{
    pass(CLIENT_ACTIVE_TEXTURE, GLenum(integer(GL_CLIENT_ACTIVE_TEXTURE_ARB)) == unit, unit);
}
void APIENTRY bindBuffer(GLenum target, GLuint buffer)
{
    const GLenum binding = bufferBinding(target);
    pass(BIND_BUFFER, binding && GLuint(integer(binding)) == buffer, target, buffer);
}
void APIENTRY bindProgram(GLenum target, GLuint program)
{
    // The query is an extension's: its library function sits behind its hook.
    static void (**getProgramiv)() = glHookTarget("glGetProgramivARB");
    // Stays -1 when the query is unavailable, which is 4294967295 as a GLuint, so a bind of
    // program 0 is not mistaken for a redundant one.
    GLint now = -1;
    // The address of the hook's target is looked up once, but the function in it is read at every
    // call, because routing the table again can replace it.
    if (getProgramiv && *getProgramiv) {
        PFNGLGETPROGRAMIVARBPROC f;
        std::memcpy(&f, getProgramiv, sizeof f);
        f(target, GL_PROGRAM_BINDING_ARB, &now);
    }
    pass(BIND_PROGRAM, GLuint(now) == program, target, program);
}
void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer)
{
    pass(BIND_FRAMEBUFFER, GLuint(integer(GL_FRAMEBUFFER_BINDING_EXT)) == framebuffer, target, framebuffer);
}

std::vector<Check>& checks()
{
    static std::vector<Check> list = {
        {"glEnable", erasedGLFunction(enable), nullptr},
        {"glDisable", erasedGLFunction(disable), nullptr},
        {"glEnableClientState", erasedGLFunction(enableClientState), nullptr},
        {"glDisableClientState", erasedGLFunction(disableClientState), nullptr},
        {"glBindTexture", erasedGLFunction(bindTexture), nullptr},
        {"glMatrixMode", erasedGLFunction(matrixMode), nullptr},
        {"glCullFace", erasedGLFunction(cullFace), nullptr},
        {"glFrontFace", erasedGLFunction(frontFace), nullptr},
        {"glDepthFunc", erasedGLFunction(depthFunc), nullptr},
        {"glDepthMask", erasedGLFunction(depthMask), nullptr},
        {"glShadeModel", erasedGLFunction(shadeModel), nullptr},
        {"glBlendFunc", erasedGLFunction(blendFunc), nullptr},
        {"glAlphaFunc", erasedGLFunction(alphaFunc), nullptr},
        {"glClearColor", erasedGLFunction(clearColor), nullptr},
        {"glViewport", erasedGLFunction(viewport), nullptr},
        {"glColorMask", erasedGLFunction(colorMask), nullptr},
        {"glPolygonOffset", erasedGLFunction(polygonOffset), nullptr},
        {"glActiveTextureARB", erasedGLFunction(activeTexture), nullptr},
        {"glClientActiveTextureARB", erasedGLFunction(clientActiveTexture), nullptr},
        {"glBindBufferARB", erasedGLFunction(bindBuffer), nullptr},
        {"glBindProgramARB", erasedGLFunction(bindProgram), nullptr},
        {"glBindFramebufferEXT", erasedGLFunction(bindFramebuffer), nullptr},
    };
    return list;
}

}  // namespace

void checkRedundantState()
{
    // The result is ignored: a name without a hook or a library function is skipped silently and
    // its count stays 0.
    for (Check& check : checks()) interposeGLHook(check.name, check.checker, &check.library);
}

void markRedundantStart()
{
    // end is set as well, so that a stretch never closed reports 0; an older, smaller end would
    // wrap the unsigned difference.
    for (Check& check : checks()) check.start = check.end = check.redundant;
}

void markRedundantEnd()
{
    for (Check& check : checks()) check.end = check.redundant;
}

void printRedundantState(FILE* out, int frames)
{
    // 300 redundant calls over 120 frames print as 2.50; a frame count of 0 or less divides by 1.
    const double perFrame = 1.0 / (frames > 0 ? frames : 1);
    uint64_t total = 0;
    std::fprintf(out, "  %-34s %10s\n", "entry point", "redundant");
    for (const Check& check : checks()) {
        const uint64_t n = check.end - check.start;
        total += n;
        if (n) std::fprintf(out, "  %-34s %10.2f\n", check.name, double(n) * perFrame);
    }
    std::fprintf(out, "  %-34s %10.2f\n", "all checked entry points", double(total) * perFrame);
    std::fprintf(out, "RESULT redundant_state_calls=%.2f\n", double(total) * perFrame);
}
