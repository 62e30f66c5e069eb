// WGL pbuffers with render-to-texture.
#include "platform/Pbuffer.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include "platform/GLContext.h"
#include "platform/win32/WglEntry.h"

#ifndef WGL_TYPE_RGBA_FLOAT_ATI
// Supplied for wglext.h headers that do not define ATI's float pixel type.
#define WGL_TYPE_RGBA_FLOAT_ATI 0x21A0
#endif

// Owned by the caller of createPbuffer until destroyPbuffer. The handle is never null, while dc
// and context are null if their creation failed.
struct Pbuffer {
    HPBUFFERARB handle;
    HDC dc;
    HGLRC context;
};

namespace {

// An entry is null until entries() has fetched it.
struct PbufferEntries {
    PFNWGLCHOOSEPIXELFORMATARBPROC choosePixelFormat = nullptr;
    PFNWGLCREATEPBUFFERARBPROC create = nullptr;
    PFNWGLGETPBUFFERDCARBPROC getDC = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC releaseDC = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC destroy = nullptr;
    PFNWGLQUERYPBUFFERARBPROC query = nullptr;
    PFNWGLBINDTEXIMAGEARBPROC bindTexImage = nullptr;
    PFNWGLRELEASETEXIMAGEARBPROC releaseTexImage = nullptr;
    PFNWGLSETPBUFFERATTRIBARBPROC setAttribute = nullptr;
};

// Fetched with a context current, once one is.
const PbufferEntries& entries()
{
    static PbufferEntries table;
    static bool fetched = false;
    // wglGetProcAddress works only with a current context. A call made before that returns the
    // empty table and leaves fetched false, so a later call tries again.
    if (!fetched && wglGetCurrentContext()) {
        fetchEntry(table.choosePixelFormat, "wglChoosePixelFormatARB");
        fetchEntry(table.create, "wglCreatePbufferARB");
        fetchEntry(table.getDC, "wglGetPbufferDCARB");
        fetchEntry(table.releaseDC, "wglReleasePbufferDCARB");
        fetchEntry(table.destroy, "wglDestroyPbufferARB");
        fetchEntry(table.query, "wglQueryPbufferARB");
        fetchEntry(table.bindTexImage, "wglBindTexImageARB");
        fetchEntry(table.releaseTexImage, "wglReleaseTexImageARB");
        fetchEntry(table.setAttribute, "wglSetPbufferAttribARB");
        fetched = true;
    }
    return table;
}

}  // namespace

// The query and setAttribute entries are not required here, because pbufferLost and
// setPbufferCubeFace test for them themselves.
bool pbuffersAvailable()
{
    const PbufferEntries& e = entries();
    return e.choosePixelFormat && e.create && e.getDC && e.releaseDC && e.destroy && e.bindTexImage &&
           e.releaseTexImage;
}

// Needs the window's context current: its DC serves to choose the format and create the pbuffer,
// and its objects are shared with the new context. The window's context is still current on
// return.
Pbuffer* createPbuffer(const PbufferRequest& request)
{
    if (!pbuffersAvailable()) return nullptr;
    const PbufferEntries& e = entries();
    HDC windowDC = wglGetCurrentDC();
    HGLRC windowContext = wglGetCurrentContext();
    const int bits = request.channelBits;
    // No alpha channel: Wine's X11 driver fails (BadMatch in MIT-SHM) on the
    // 32-bit-deep configurations that pbuffers with alpha get; sampled alpha reads 1.
    const int attributes[] = {
        WGL_SUPPORT_OPENGL_ARB, 1,
        WGL_DRAW_TO_PBUFFER_ARB, 1,
        WGL_BIND_TO_TEXTURE_RGBA_ARB, 1,
        WGL_PIXEL_TYPE_ARB, request.floatChannels ? WGL_TYPE_RGBA_FLOAT_ATI : WGL_TYPE_RGBA_ARB,
        WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
        WGL_RED_BITS_ARB, bits,
        WGL_GREEN_BITS_ARB, bits,
        WGL_BLUE_BITS_ARB, bits,
        WGL_ALPHA_BITS_ARB, 0,
        WGL_DEPTH_BITS_ARB, 24,
        WGL_STENCIL_BITS_ARB, 0,
        WGL_DOUBLE_BUFFER_ARB, 0,
        0,
    };
    const float noFloats[1] = {0};
    int format = 0;
    UINT count = 0;
    // The call can succeed with no matching format, so the count is tested as well as the result.
    if (!windowDC || !e.choosePixelFormat(windowDC, attributes, noFloats, 1, &format, &count) || count == 0)
        return nullptr;
    // With the largest flag set the driver may give a smaller pbuffer than requested instead of
    // failing, so the real size can differ from the request.
    const int pbufferAttributes[] = {
        WGL_PBUFFER_LARGEST_ARB, 1,
        WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB,
        WGL_TEXTURE_TARGET_ARB, request.cube ? WGL_TEXTURE_CUBE_MAP_ARB : WGL_TEXTURE_2D_ARB,
        WGL_MIPMAP_TEXTURE_ARB, request.mipmaps ? 1 : 0,
        0,
    };
    HPBUFFERARB handle = e.create(windowDC, format, request.width, request.height, pbufferAttributes);
    if (!handle) return nullptr;
    HDC dc = e.getDC(handle);
    HGLRC context = dc ? wglCreateContext(dc) : nullptr;
    // Shared straight after creation, since the second context must not yet have objects of its
    // own.
    if (context) wglShareLists(windowContext, context);
    return new Pbuffer{handle, dc, context};
}

// Takes things down in reverse order of creation: the context goes before the DC it was made on,
// and the DC is given back before the pbuffer itself is destroyed.
void destroyPbuffer(Pbuffer* pbuffer)
{
    if (!pbuffer) return;
    const PbufferEntries& e = entries();
    if (pbuffer->context) wglDeleteContext(pbuffer->context);
    if (pbuffer->dc) e.releaseDC(pbuffer->handle, pbuffer->dc);
    e.destroy(pbuffer->handle);
    delete pbuffer;
}

bool makePbufferCurrent(Pbuffer* pbuffer)
{
    return pbuffer && wglMakeCurrent(pbuffer->dc, pbuffer->context);
}

// Attaches the colour buffer to the texture bound in the current context. The front buffer is
// named because the format is single-buffered. The entry needs no test, as a Pbuffer exists only
// after pbuffersAvailable succeeded.
bool bindPbufferImage(Pbuffer* pbuffer)
{
    return pbuffer && entries().bindTexImage(pbuffer->handle, WGL_FRONT_LEFT_ARB) == TRUE;
}

// Has to follow a bindPbufferImage before the pbuffer is drawn into again.
bool releasePbufferImage(Pbuffer* pbuffer)
{
    return pbuffer && entries().releaseTexImage(pbuffer->handle, WGL_FRONT_LEFT_ARB) == TRUE;
}

bool pbufferLost(Pbuffer* pbuffer)
{
    // Starts as lost, so a null pbuffer or an absent query entry reports true.
    int lost = 1;
    if (pbuffer && entries().query) entries().query(pbuffer->handle, WGL_PBUFFER_LOST_ARB, &lost);
    return lost != 0;
}

bool setPbufferCubeFace(Pbuffer* pbuffer, int face)
{
    if (!pbuffer || face < 0 || face > 5 || !entries().setAttribute) return false;
    // Sends the commands queued for the previous face before the target changes.
    glFlush();
    // The six face constants are consecutive, so face 3 is positive X plus 3, which is negative Y.
    const int attributes[] = {WGL_CUBE_MAP_FACE_ARB, WGL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, 0};
    return entries().setAttribute(pbuffer->handle, attributes) == TRUE;
}
