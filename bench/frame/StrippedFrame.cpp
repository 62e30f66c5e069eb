/*
 * Puts replacements behind the GL call hooks so that a frame runs without its fragment programs'
 * work or its indexed draws. stripFrame installs them; from then on each program load passes
 * through constantProgramString, which counts the texts it swaps and forwards to the saved library
 * function. Programs loaded earlier keep their text.
 */
#include "bench/frame/StrippedFrame.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/frame/GLCallHooks.h"

namespace {

const char CONSTANT_PROGRAM[] = "!!ARBfp1.0\nMOV result.color, {0.5, 0.4, 0.3, 1.0};\nEND\n";

void (*libraryProgramString)() = nullptr;
std::string programsContaining;
int constantLoads = 0;

void APIENTRY constantProgramString(GLenum target, GLenum format, GLsizei length, const void* text)
{
    // The text is bounded by length, not by a terminator; an empty filter is found at position 0
    // and so matches every fragment program.
    if (target == GL_FRAGMENT_PROGRAM_ARB &&
        std::string(static_cast<const char*>(text), size_t(length)).find(programsContaining) != std::string::npos) {
        text = CONSTANT_PROGRAM;
        length = GLsizei(std::strlen(CONSTANT_PROGRAM));
        constantLoads++;
    }
    reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(libraryProgramString)(target, format, length, text);
}

// The hook counts a call before it gets here, so skipped draws still show in the call totals.
void APIENTRY noDrawElements(GLenum, GLsizei, GLenum, const void*) {}

void interposeOrSay(const char* name, void (*replacement)(), void (**library)(), const char* left)
{
    if (!interposeGLHook(name, replacement, library)) std::fprintf(stderr, "%s has no hook: %s\n", name, left);
}

}  // namespace

void stripFrame(const FrameStrip& strip)
{
    programsContaining = strip.programsContaining;
    if (strip.constantPrograms)
        interposeOrSay("glProgramStringARB", erasedGLFunction(constantProgramString), &libraryProgramString,
                       "the fragment programs stay as they are");
    if (strip.noPieces)
        interposeOrSay("glDrawElements", erasedGLFunction(noDrawElements), nullptr, "the pieces are still drawn");
}

int constantProgramsLoaded()
{
    return constantLoads;
}
