#include "bench/frame/StrippedFrame.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "bench/frame/GLCallHooks.h"

namespace {

const char CONSTANT_PROGRAM[] = "!!ARBfp1.0\nMOV result.color, {0.5, 0.4, 0.3, 1.0};\nEND\n";

PFNGLPROGRAMSTRINGARBPROC libraryProgramString = nullptr;

void APIENTRY constantProgramString(GLenum target, GLenum format, GLsizei length, const void* text)
{
    if (target == GL_FRAGMENT_PROGRAM_ARB) {
        text = CONSTANT_PROGRAM;
        length = GLsizei(std::strlen(CONSTANT_PROGRAM));
    }
    libraryProgramString(target, format, length, text);
}

using DrawElements = void(APIENTRY*)(GLenum, GLsizei, GLenum, const void*);

void APIENTRY noDrawElements(GLenum, GLsizei, GLenum, const void*) {}

// Puts f in front of the named entry point, keeping the library's function in
// library when it is to be called on; false when the name has no hook.
template <class F>
bool putInFront(const char* name, F f, F* library)
{
    void (**target)() = glHookTarget(name);
    if (!target || !*target) return false;
    void (*replacement)() = reinterpret_cast<void (*)()>(f);
    if (*target == replacement) return true;
    if (library) std::memcpy(library, target, sizeof *library);
    *target = replacement;
    return true;
}

}  // namespace

void stripFrame(const FrameStrip& strip)
{
    if (strip.constantPrograms) putInFront("glProgramStringARB", constantProgramString, &libraryProgramString);
    if (strip.noPieces) putInFront<DrawElements>("glDrawElements", noDrawElements, nullptr);
}
