// The graphics hooks of BaseApp on OpenGL: context, extensions, renderer,
// frame presentation, the text overlay and the GL error text.
#include <GL/gl.h>

#include "framework/BaseApp.h"
#include "platform/GLContext.h"
#include "platform/HostWindow.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "framework/MainWindow.h"

namespace {

// The fallback format, built from the first request of the process.
bool descriptorBuilt = false;
PixelFormatRequest descriptor;

// Loads the extension table with a hidden "PFormat" window of the fallback format.
void probeExtensions()
{
    setGLPixelFormat(descriptor, 0);
    NativeWindow* probe = createGLWindow("PFormat", 10, 10);
    void* context = createGLContext(probe);
    if (context) {
        loadExtensions(probe);
        makeGLCurrent(nullptr, nullptr);
        deleteGLContext(context);
    }
    destroyGLWindow(probe);
}

void setInitialState(int fsaaLevel)
{
    static const GLfloat rPlane[4] = {0, 0, 1, 0};
    static const GLfloat qPlane[4] = {0, 0, 0, 1};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
    glTexGenfv(GL_R, GL_OBJECT_PLANE, rPlane);
    glTexGenfv(GL_R, GL_EYE_PLANE, rPlane);
    glTexGenfv(GL_Q, GL_OBJECT_PLANE, qPlane);
    glTexGenfv(GL_Q, GL_EYE_PLANE, qPlane);
    if (gl.WGL_ARB_multisample && fsaaLevel > 0) glEnable(GL_MULTISAMPLE_ARB);
}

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

bool hasDepthBuffer()
{
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    return bits > 0;
}

// Says so in the console when the window's format has another sample count than asked for.
void noteMultisampleFallback(MainWindow& window, int fsaaLevel)
{
    if (fsaaLevel <= 0) return;
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    if (buffers == 0) samples = 0;
    if (samples == fsaaLevel) return;
    String text;
    text.appendFormat("Multisample FSAA %dx: the driver has no such format; ", fsaaLevel);
    if (samples > 0) text.appendFormat("drawing with %d samples.", samples);
    else text.append("drawing without multisampling.");
    window.noteInConsole(text.getText());
}

}  // namespace

bool BaseApp::initAPI(MainWindow* window, int fsaaLevel, bool /*fullscreen*/, int /*refreshRate*/)
{
    PixelFormatRequest request = {};
    getPixelFormatRequest(request);
    if (!descriptorBuilt) {
        const int alpha = request.alphaBits != 0 ? 8 : 0;
        descriptor = {8, 8, 8, alpha, request.depthBits, request.stencilBits};
        descriptorBuilt = true;
    }
    probeExtensions();

    // The pixel format is fixed when the native window is made.
    NativeWindow* native = nullptr;
    if (gl.WGL_ARB_pixel_format) {
        setGLPixelFormat(request, gl.WGL_ARB_multisample && fsaaLevel >= 1 ? fsaaLevel : 0);
        native = window->createNativeWindow();
    }
    if (!native) {
        setGLPixelFormat(descriptor, 0);
        native = window->createNativeWindow();
    }
    if (!native) {
        failToStart("Could not start the graphics: ", String());
        return false;
    }

    glContext = createGLContext(native);
    // A host's window brings its own visual, judged only when it fails us.
    String why;
    if (window->isHosted() && (!glContext || !hasDepthBuffer()) && !hostVisualCarriesGL(window->getHostWindow(), why)) {
        if (glContext) {
            makeGLCurrent(nullptr, nullptr);
            deleteGLContext(glContext);
            glContext = nullptr;
        }
        failToStart("Cannot draw into the screensaver's window: ", why);
        return false;
    }
    if (!glContext) {
        failToStart("Could not start the graphics: ", String());
        return false;
    }
    glWindow = native;
    loadExtensions(native);
    setInitialState(fsaaLevel);
    noteMultisampleFallback(*window, fsaaLevel);
    renderer = new OpenGLRenderer(glWindow, glContext);
    return true;
}

bool BaseApp::exitAPI(MainWindow* /*window*/)
{
    if (renderer) {
        renderer->releaseAll();
        delete renderer;
        renderer = nullptr;
    }
    makeGLCurrent(nullptr, nullptr);
    deleteGLContext(glContext);
    glContext = nullptr;
    glWindow = nullptr;
    return true;
}

void BaseApp::setViewport(int width, int height) { glViewport(0, 0, width, height); }

void BaseApp::beginFrame() {}

void BaseApp::endFrame() { swapGLWindow(glWindow); }

void BaseApp::drawText(const char* text, float x, float y, float charWidth, float charHeight)
{
    const float cell = 0.0625f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 100);
    glBegin(GL_QUADS);
    float cx = x, cy = y;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++) {
        if (*c == '\n') {
            cy += charHeight;
            cx = x;
            continue;
        }
        const float s = float(*c % 16) * cell;
        const float t = float(*c / 16) * cell;
        glTexCoord2f(s, t);
        glVertex2f(cx, cy);
        glTexCoord2f(s + cell, t);
        glVertex2f(cx + charWidth, cy);
        glTexCoord2f(s + cell, t + cell);
        glVertex2f(cx + charWidth, cy + charHeight);
        glTexCoord2f(s, t + cell);
        glVertex2f(cx, cy + charHeight);
        cx += charWidth;
    }
    glEnd();
}

void BaseApp::getAPIErrors(String& errors)
{
    errors.assign("");
    bool first = true;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (!first) errors.append(",");
        first = false;
        if (const char* name = errorName(error)) errors.append(name);
        else errors.appendFormat("Unknown error: 0x%X", unsigned(error));
    }
}
