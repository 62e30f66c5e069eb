// The GL renderer's process-wide value and its reset.
#include "renderer/gl/ProcessState.h"

#include "core/ProcessState.h"
#include "renderer/gl/GLExtensions.h"

GLExtensions gl;

void resetGLState()
{
    gl = GLExtensions();
}

namespace {

const bool added = addProcessStateReset(resetGLState);

}  // namespace
