// What the current GL context tells about itself: errors, strings, format, frame.
#include "renderer/gl/GLDiagnostics.h"

#include <cstdlib>
#include <cstring>

#include "renderer/gl/GLExtensions.h"

namespace {

// Asks the GL context that is current about itself and hands the answers back as text, numbers or
// a block of pixels. Nothing is cached, so the right context has to be current at the time of the
// call. Reading the errors also clears them in GL, and reading a frame leaves the pack alignment
// changed.
const char* errorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return nullptr;
    }
}

}  // namespace

void readGLErrors(String& errors)
{
    errors.assign("");
    bool first = true;
    // glGetError hands out one noted error and clears it, so it is called until it has none left;
    // two errors may give "GL_INVALID_ENUM,GL_INVALID_VALUE".
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (!first) errors.append(",");
        first = false;
        if (const char* name = errorName(error)) errors.append(name);
        else errors.appendFormat("Unknown error: 0x%X", unsigned(error));
    }
}

void appendDriverString(String& text, DriverString which)
{
    static const GLenum names[] = {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS};
    const GLubyte* value = glGetString(names[which]);
    if (value) text.append(reinterpret_cast<const char*>(value));
}

bool contextHasDepthBuffer()
{
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    return bits > 0;
}

int contextSampleCount()
{
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return buffers == 0 ? 0 : samples;
}

unsigned char* readFramePixels(int width, int height)
{
    const size_t rowSize = size_t(width) * 3;
    unsigned char* frame = static_cast<unsigned char*>(std::malloc(rowSize * size_t(height)));
    unsigned char* topFirst = static_cast<unsigned char*>(std::malloc(rowSize * size_t(height)));
    if (!frame || !topFirst) {
        // free accepts null, so this covers one failed allocation as well as two.
        std::free(frame);
        std::free(topFirst);
        return nullptr;
    }
    // With the default alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15, and
    // GL would write past the end of frame.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, frame);
    // GL's first row is the bottom one.
    for (int y = 0; y < height; y++)
        std::memcpy(topFirst + size_t(y) * rowSize, frame + size_t(height - 1 - y) * rowSize, rowSize);
    std::free(frame);
    return topFirst;
}
