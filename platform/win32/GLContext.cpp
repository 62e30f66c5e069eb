// GL windows and contexts on Windows: pixel formats and WGL.
#include "platform/GLContext.h"
#include "platform/win32/WglEntry.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include "platform/PixelFormatRequest.h"
#include "platform/win32/Win32Window.h"

namespace {

// The attributes of the next window's pixel format.
PixelFormatRequest pending = {8, 8, 8, 8, 24, 0};
// Read together with pending when a format is chosen, so both have to be set before the window is
// created; windows that exist keep theirs. Below 1, no multisampling is asked for.
int pendingSamples = 0;

// WGL entry points, fetched while the first context is current (wglGetProcAddress
// answers only then) and used for later windows.
PFNWGLCHOOSEPIXELFORMATARBPROC choosePixelFormatARB = nullptr;
PFNWGLGETEXTENSIONSSTRINGARBPROC getExtensionsStringARB = nullptr;
PFNWGLGETEXTENSIONSSTRINGEXTPROC getExtensionsStringEXT = nullptr;
PFNWGLSWAPINTERVALEXTPROC swapIntervalEXT = nullptr;
bool entriesFetched = false;

void fetchEntries()
{
    // Without a current context nothing is marked as fetched, so a later call tries again; after
    // one pass with a context the lookups are not repeated.
    if (entriesFetched || !wglGetCurrentContext()) return;
    fetchEntry(choosePixelFormatARB, "wglChoosePixelFormatARB");
    fetchEntry(getExtensionsStringARB, "wglGetExtensionsStringARB");
    fetchEntry(getExtensionsStringEXT, "wglGetExtensionsStringEXT");
    fetchEntry(swapIntervalEXT, "wglSwapIntervalEXT");
    entriesFetched = true;
}

// Serves ChoosePixelFormat as the request, and goes to SetPixelFormat even when the format was
// chosen by attributes. It has no field for samples.
PIXELFORMATDESCRIPTOR descriptorOf(const PixelFormatRequest& request)
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = BYTE(request.alphaBits ? 32 : 24);
    descriptor.cDepthBits = BYTE(request.depthBits);
    descriptor.cStencilBits = BYTE(request.stencilBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

// wglChoosePixelFormatARB's first format for the pending attributes; 0 for none.
int chooseByAttributes(HDC dc)
{
    // Null until a context has been current, so windows made before that get their format from the
    // descriptor.
    if (!choosePixelFormatARB) return 0;
    int attributes[256] = {
        WGL_DRAW_TO_WINDOW_ARB, 1,
        WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
        WGL_DOUBLE_BUFFER_ARB, 1,
        WGL_RED_BITS_ARB, pending.redBits,
        WGL_GREEN_BITS_ARB, pending.greenBits,
        WGL_BLUE_BITS_ARB, pending.blueBits,
        WGL_ALPHA_BITS_ARB, pending.alphaBits,
        WGL_DEPTH_BITS_ARB, pending.depthBits,
        WGL_STENCIL_BITS_ARB, pending.stencilBits,
    };
    // The nine pairs above fill entries 0 to 17. With 4 samples, two more pairs take 18 to 21 and
    // the closing 0 goes to entry 22.
    int n = 18;
    if (pendingSamples >= 1) {
        attributes[n++] = WGL_SAMPLE_BUFFERS_ARB;
        attributes[n++] = 1;
        attributes[n++] = WGL_SAMPLES_ARB;
        attributes[n++] = pendingSamples;
    }
    attributes[n] = 0;
    const float floatAttributes[1] = {0};
    int format = 0;
    UINT count = 0;
    // The call can succeed without finding a format, so count is checked as well.
    if (!choosePixelFormatARB(dc, attributes, floatAttributes, 1, &format, &count) || count == 0) return 0;
    return format;
}

}  // namespace

bool applyPixelFormat(HWND window)
{
    HDC dc = GetDC(window);
    if (!dc) return false;
    const PIXELFORMATDESCRIPTOR descriptor = descriptorOf(pending);
    int format = chooseByAttributes(dc);
    // Without the extension, or when it finds nothing: no multisampling.
    if (format == 0) format = ChoosePixelFormat(dc, &descriptor);
    // The last error says why, for the message of a failed start.
    const bool set = format != 0 && SetPixelFormat(dc, format, &descriptor);
    // Read before ReleaseDC, which may change the last error, and set again after it. A failure
    // that left no error code is given one, so the caller does not see 0 for a failed call.
    const DWORD error = set ? 0 : format == 0 ? DWORD(ERROR_INVALID_PIXEL_FORMAT) : GetLastError();
    ReleaseDC(window, dc);
    if (!set) SetLastError(error ? error : DWORD(ERROR_INVALID_PIXEL_FORMAT));
    return set;
}

bool initGLVideo() { return registerWindowClass(); }

void setGLPixelFormat(const PixelFormatRequest& request, int samples)
{
    pending = request;
    pendingSamples = samples;
}

NativeWindow* createGLWindow(const char* title, int width, int height)
{
    if (!registerWindowClass()) return nullptr;
    // Without WS_VISIBLE the window starts hidden. The two clip styles are what OpenGL requires of
    // a window it draws in.
    HWND window = CreateWindowExA(0, windowClassName(), title, WS_POPUP | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    if (!applyPixelFormat(window)) {
        // On failure the caller gets null and has nothing to destroy, so the window goes here.
        DestroyWindow(window);
        return nullptr;
    }
    return fromHwnd(window);
}

void destroyGLWindow(NativeWindow* window)
{
    // Destroyed directly: CloseWindow would minimise it first.
    if (window && IsWindow(hwndOf(window))) DestroyWindow(hwndOf(window));
}

void* createGLContext(NativeWindow* window)
{
    if (!window) return nullptr;
    HDC dc = GetDC(hwndOf(window));
    HGLRC context = dc ? wglCreateContext(dc) : nullptr;
    if (!context) return nullptr;
    if (!wglMakeCurrent(dc, context)) {
        wglDeleteContext(context);
        return nullptr;
    }
    // Has to follow wglMakeCurrent, as the entry points can be looked up only with a context
    // current. The new context stays current on return.
    fetchEntries();
    return context;
}

void deleteGLContext(void* context)
{
    if (context) wglDeleteContext(HGLRC(context));
}

bool makeGLCurrent(NativeWindow* window, void* context)
{
    // A null window or context releases the calling thread's current context.
    if (!window || !context) return wglMakeCurrent(nullptr, nullptr) != FALSE;
    HDC dc = GetDC(hwndOf(window));
    return dc && wglMakeCurrent(dc, HGLRC(context));
}

void swapGLWindow(NativeWindow* window)
{
    if (window) SwapBuffers(GetDC(hwndOf(window)));
}

GLProc getGLProcAddress(const char* name)
{
    PROC entry = wglGetProcAddress(name);
    // Some drivers answer small numbers for what they do not export.
    const intptr_t value = reinterpret_cast<intptr_t>(entry);
    // The signed type lets -1 be compared along with 0 to 3. All five count as not found, so the
    // lookup in opengl32 gets its turn, and null is returned only when that fails too.
    if (value >= -1 && value <= 3) entry = nullptr;
    // The OpenGL 1.1 entry points come from opengl32 itself.
    if (!entry) entry = GetProcAddress(GetModuleHandleA("opengl32.dll"), name);
    return reinterpret_cast<GLProc>(entry);
}

const char* getWindowSystemExtensions(NativeWindow* window)
{
    fetchEntries();
    // The ARB form needs a device context and thus a window; the EXT form does without, so it also
    // serves a null window.
    if (getExtensionsStringARB && window) return getExtensionsStringARB(GetDC(hwndOf(window)));
    if (getExtensionsStringEXT) return getExtensionsStringEXT();
    return nullptr;
}

bool windowFormatWithSamples(NativeWindow* window, int samples)
{
    // With no means of asking, the answer is true: only false is a finding, namely that no format
    // matched.
    if (!choosePixelFormatARB || !window) return true;
    HWND handle = hwndOf(window);
    HDC dc = GetDC(handle);
    if (!dc) return true;
    // chooseByAttributes() takes the sample count from the shared state, so it is swapped in for
    // the question and put back, leaving the next window's request unchanged. The window's own
    // format is not touched.
    const PixelFormatRequest saved = pending;
    const int savedSamples = pendingSamples;
    pendingSamples = samples;
    // The driver's first format with at least that many samples.
    const bool found = chooseByAttributes(dc) != 0;
    pending = saved;
    pendingSamples = savedSamples;
    ReleaseDC(handle, dc);
    return found;
}

bool hasSwapControl()
{
    fetchEntries();
    return swapIntervalEXT != nullptr;
}

// Fetches nothing itself: it returns false until fetchEntries() has run with a context current.
// The interval applies to the current context's window.
bool setGLSwapInterval(int interval) { return swapIntervalEXT && swapIntervalEXT(interval); }
