// GL windows and contexts on Linux: SDL attributes, GLX extensions.
#include "platform/GLContext.h"

#include <cstring>
#include <string>

#include "platform/PixelFormatRequest.h"
#include "platform/linux/SdlVideo.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/SdlX11.h"

#include <GL/glx.h>

#include "platform/linux/X11ErrorTrap.h"

namespace {

// The screen a window is on; the display's default one when that cannot be read.
int windowScreen(Display* display, Window window)
{
    XWindowAttributes attributes;
    // The trap has to stand before the request, since a window id that has gone bad makes the
    // server answer with an X error.
    X11ErrorTrap trap(display);
    if (!XGetWindowAttributes(display, window, &attributes) || trap.caught(display)) return DefaultScreen(display);
    return XScreenNumberOfScreen(attributes.screen);
}

// A legacy context for a foreign window's own visual, looked for on the
// window's own screen (SDL looks on the screen of the display it places the
// window on, which for a window on another screen holds no such visual).
void* createForeignContext(SDL_Window* window)
{
    Display* display = nullptr;
    Window xwindow = 0;
    // Without an X11 window behind it there is no visual to match, so SDL makes the context its
    // own way.
    if (!x11Window(window, display, xwindow)) return SDL_GL_CreateContext(window);
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || trap.caught(display)) {
        SDL_SetError("the window cannot be read");
        return nullptr;
    }
    XVisualInfo pattern = {};
    pattern.visualid = XVisualIDFromVisual(attributes.visual);
    // A visual id is looked up together with its screen, so the list holds one entry at most, and
    // is null when nothing matches.
    pattern.screen = XScreenNumberOfScreen(attributes.screen);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &pattern, &count);
    GLXContext context = visual ? glXCreateContext(display, visual, nullptr, True) : nullptr;
    if (visual) XFree(visual);
    // GLX can report a failure as an X error even though it returned a context, so both are
    // tested, and a context that came with an error is destroyed.
    if (trap.caught(display) || !context) {
        if (context) glXDestroyContext(display, context);
        SDL_SetError("Could not create GL context%s%s", trap.firstError().empty() ? "" : ": ",
                     trap.firstError().c_str());
        return nullptr;
    }
    // SDL_GL_CreateContext leaves its new context current; this path has to do so itself to end in
    // the same state. On failure SDL's own message stays for createGLContext to quote.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        glXDestroyContext(display, context);
        return nullptr;
    }
    return context;
}

}  // namespace

bool initGLVideo() { return startSdlVideo(0); }

// SDL reads these attributes when a window or context is created, so this has to run before
// createGLWindow; a later call does not change a window that already exists.
void setGLPixelFormat(const PixelFormatRequest& request, int samples)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, request.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, request.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, request.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // Both values go together: 4 samples give one buffer with 4 samples, while 0 or less clears
    // both and so undoes an earlier multisample request.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

NativeWindow* createGLWindow(const char* title, int width, int height)
{
    return fromSdl(
        makeSdlWindow([&] { return SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN); }));
}

void destroyGLWindow(NativeWindow* window)
{
    if (window) SDL_DestroyWindow(sdlWindow(window));
}

void* createGLContext(NativeWindow* window)
{
    if (!window) return nullptr;
    void* context = nullptr;
    if (SDL_GetWindowFlags(sdlWindow(window)) & SDL_WINDOW_FOREIGN)
        context = createForeignContext(sdlWindow(window));
    else
        context = SDL_GL_CreateContext(sdlWindow(window));
    // The message is copied into a string first, because SDL_SetError writes over the text
    // SDL_GetError points to. A failed read above comes out as "the OpenGL driver made no context
    // (the window cannot be read)".
    if (!context) SDL_SetError("the OpenGL driver made no context (%s)", std::string(SDL_GetError()).c_str());
    return context;
}

void deleteGLContext(void* context)
{
    if (context) SDL_GL_DeleteContext(context);
}

bool makeGLCurrent(NativeWindow* window, void* context)
{
    return SDL_GL_MakeCurrent(sdlWindow(window), context) == 0;
}

void swapGLWindow(NativeWindow* window) { SDL_GL_SwapWindow(sdlWindow(window)); }

GLProc getGLProcAddress(const char* name) { return reinterpret_cast<GLProc>(SDL_GL_GetProcAddress(name)); }

const char* getWindowSystemExtensions(NativeWindow* window)
{
    Display* display = nullptr;
    Window xwindow = 0;
    if (window && x11Window(sdlWindow(window), display, xwindow))
        return glXQueryExtensionsString(display, windowScreen(display, xwindow));
    return nullptr;
}

// Answers false only when the configurations could be listed and none fits. When there is nothing
// to ask (no window, no X11, no list) it answers true, so the caller is not held back by a guess.
bool windowFormatWithSamples(NativeWindow* window, int samples)
{
    Display* display = nullptr;
    Window xwindow = 0;
    if (!window || !x11Window(sdlWindow(window), display, xwindow)) return true;
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, windowScreen(display, xwindow), &count);
    if (!configs) return true;
    bool found = false;
    for (int i = 0; i < count && !found; i++) {
        int buffers = 0, configSamples = 0, doubleBuffer = 0, renderType = 0, drawableType = 0, visual = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLE_BUFFERS, &buffers);
        glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &configSamples);
        glXGetFBConfigAttrib(display, configs[i], GLX_DOUBLEBUFFER, &doubleBuffer);
        glXGetFBConfigAttrib(display, configs[i], GLX_RENDER_TYPE, &renderType);
        glXGetFBConfigAttrib(display, configs[i], GLX_DRAWABLE_TYPE, &drawableType);
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visual);
        // The sample count must match exactly: a configuration with 8 does not satisfy a request
        // for 4. Double buffering is asked for as in setGLPixelFormat, and a window needs a
        // configuration with an X visual, hence the id other than 0.
        found = buffers > 0 && configSamples == samples && doubleBuffer && (renderType & GLX_RGBA_BIT) &&
                (drawableType & GLX_WINDOW_BIT) && visual != 0;
    }
    // Frees only the array; the configurations themselves belong to GLX.
    XFree(configs);
    return found;
}

bool hasSwapControl()
{
    // Sets the interval to the value it already has, so nothing changes and the result shows
    // whether setting works at all. SDL needs a current context for this, so without one the
    // answer is false.
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

bool setGLSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }
