// The graphics hooks of BaseApp on OpenGL: context, extensions, renderer,
// frame presentation, the text overlay and the GL error text, each drawn
// or read by renderer/gl.
#include "framework/BaseApp.h"
#include "platform/GLContext.h"
#include "platform/HostWindow.h"
#include "renderer/gl/GLDiagnostics.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "renderer/gl/WindowDrawing.h"
#include "framework/MainWindow.h"
#include "framework/ProcessState.h"

namespace {

// Loads the extension table with a hidden "PFormat" window of the fallback format.
void probeExtensions()
{
    setGLPixelFormat(fallbackFormat, 0);
    NativeWindow* probe = createGLWindow("PFormat", 10, 10);
    void* context = createGLContext(probe);
    if (context) {
        loadExtensions(probe);
        makeGLCurrent(nullptr, nullptr);
        deleteGLContext(context);
    }
    destroyGLWindow(probe);
}

// Says so in the console when the window's format has another sample count than asked for.
void noteMultisampleFallback(MainWindow& window, int fsaaLevel)
{
    if (fsaaLevel <= 0) return;
    const int samples = contextSampleCount();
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
    if (!fallbackFormatBuilt) {
        const int alpha = request.alphaBits != 0 ? 8 : 0;
        fallbackFormat = {8, 8, 8, alpha, request.depthBits, request.stencilBits};
        fallbackFormatBuilt = true;
    }
    probeExtensions();

    // The pixel format is fixed when the native window is made.
    NativeWindow* native = nullptr;
    if (gl.WGL_ARB_pixel_format) {
        setGLPixelFormat(request, gl.WGL_ARB_multisample && fsaaLevel >= 1 ? fsaaLevel : 0);
        native = window->createNativeWindow();
    }
    if (!native) {
        setGLPixelFormat(fallbackFormat, 0);
        native = window->createNativeWindow();
    }
    if (!native) {
        failToStart("Could not start the graphics: ", String());
        return false;
    }

    glContext = createGLContext(native);
    // A host's window brings its own visual, judged only when it fails us.
    String why;
    if (window->isHosted() && (!glContext || !contextHasDepthBuffer()) && !hostVisualCarriesGL(window->getHostWindow(), why)) {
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
    noteMultisampleFallback(*window, fsaaLevel);
    renderer = new OpenGLRenderer(glWindow, glContext, gl.WGL_ARB_multisample && fsaaLevel > 0);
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

void BaseApp::setViewport(int width, int height) { setWindowViewport(width, height); }

void BaseApp::beginFrame() {}

void BaseApp::endFrame() { swapGLWindow(glWindow); }

void BaseApp::drawText(const char* text, float x, float y, float charWidth, float charHeight)
{
    drawTextQuads(text, x, y, charWidth, charHeight);
}

void BaseApp::getAPIErrors(String& errors) { readGLErrors(errors); }
