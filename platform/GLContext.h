#pragma once
// Windows with an OpenGL context: pixel-format attributes, contexts,
// buffer swaps, entry points and the window system's extension string.
struct NativeWindow;
struct PixelFormatRequest;

using GLProc = void (*)();

// Starts (and counts) SDL's video subsystem; false without a display.
bool initGLVideo();

// Attributes of the next GL window: RGBA, depth and stencil bits, double
// buffered, compatibility profile, and samples > 0 for multisampling.
void setGLPixelFormat(const PixelFormatRequest& request, int samples);

// A hidden window of the given size with the attributes set; nullptr on failure.
NativeWindow* createGLWindow(const char* title, int width, int height);
void destroyGLWindow(NativeWindow* window);

// Creates a context for window and makes it current; nullptr on failure.
void* createGLContext(NativeWindow* window);
void deleteGLContext(void* context);
bool makeGLCurrent(NativeWindow* window, void* context);
void swapGLWindow(NativeWindow* window);

GLProc getGLProcAddress(const char* name);
// The window system's extension string for window's display (GLX's, or
// WGL's), or nullptr when it has none.
const char* getWindowSystemExtensions(NativeWindow* window);
// The window system's string names the WGL extensions themselves.
#ifdef _WIN32
constexpr bool WINDOW_SYSTEM_NAMES_WGL = true;
#else
constexpr bool WINDOW_SYSTEM_NAMES_WGL = false;
#endif
// Whether the window system has a multisampled window format of exactly
// samples samples for window's display; true when it cannot say.
bool windowFormatWithSamples(NativeWindow* window, int samples);
// Whether the swap interval of the current context can be set.
bool hasSwapControl();
bool setGLSwapInterval(int interval);
