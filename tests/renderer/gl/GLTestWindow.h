#pragma once
// A hidden SDL window with a current GL context and the extension table loaded.
#include <gtest/gtest.h>

#include "platform/GLContext.h"
#include "renderer/gl/GLExtensions.h"
#include "platform/PixelFormatRequest.h"

class GLTestWindow {
public:
    explicit GLTestWindow(int width = 128, int height = 128) : width(width), height(height)
    {
        // Video stays up for the whole test program, so the libraries it loads stay mapped.
        if (!initGLVideo()) return;
        setGLPixelFormat(PixelFormatRequest{8, 8, 8, 8, 24, 0}, 0);
        window = createGLWindow("test", width, height);
        context = createGLContext(window);
        if (context) {
            loadExtensions(window);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glViewport(0, 0, width, height);
        }
    }
    ~GLTestWindow()
    {
        gl = GLExtensions();
        makeGLCurrent(nullptr, nullptr);
        deleteGLContext(context);
        destroyGLWindow(window);
    }
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool ready() const { return context != nullptr; }

    // RGBA of the pixel at (x, y), y counted from the top.
    unsigned readPixel(int x, int y) const
    {
        unsigned char p[4] = {};
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3];
    }

    int width;
    int height;
    NativeWindow* window = nullptr;
    void* context = nullptr;
};

// Fails the test when no GL context can be made.
#define REQUIRE_GL(w) ASSERT_TRUE((w).ready()) << "no GL context: a display is needed (scripts/with-display.sh)"
