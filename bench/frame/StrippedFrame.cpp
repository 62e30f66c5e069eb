/*
 * Swaps GL entry points for replacements that do less, through interposeGLHook, as the flags in
 * FrameStrip ask. Fragment programs loaded before stripFrame runs keep their own text, so it has
 * to come ahead of their loading.
 */
#include "bench/frame/StrippedFrame.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

#include "bench/frame/GLCallHooks.h"

namespace {

const char CONSTANT_PROGRAM[] = "!!ARBfp1.0\nMOV result.color, {0.5, 0.4, 0.3, 1.0};\nEND\n";

void (*libraryProgramString)() = nullptr;

void APIENTRY constantProgramString(GLenum target, GLenum format, GLsizei length, const void* text)
{
    // Other targets, such as vertex programs, pass unchanged. Text and length are replaced
    // together, because the length tells the library where the program ends.
    if (target == GL_FRAGMENT_PROGRAM_ARB) {
        text = CONSTANT_PROGRAM;
        length = GLsizei(std::strlen(CONSTANT_PROGRAM));
    }
    reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(libraryProgramString)(target, format, length, text);
}

void APIENTRY noDrawElements(GLenum, GLsizei, GLenum, const void*) {}

void interposeOrSay(const char* name, void (*replacement)(), void (**library)(), const char* left)
{
    if (!interposeGLHook(name, replacement, library)) std::fprintf(stderr, "%s has no hook: %s\n", name, left);
}

}  // namespace

void stripFrame(const FrameStrip& strip)
{
    if (strip.constantPrograms)
        interposeOrSay("glProgramStringARB", erasedGLFunction(constantProgramString), &libraryProgramString,
                       "the fragment programs stay as they are");
    // No library pointer is kept, since noDrawElements calls nothing on.
    if (strip.noPieces)
        interposeOrSay("glDrawElements", erasedGLFunction(noDrawElements), nullptr, "the pieces are still drawn");
}
