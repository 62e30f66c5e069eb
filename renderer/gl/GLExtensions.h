#pragma once
// The process-wide extension table: one flag per extension name, one
// pointer per entry point, and the core GL calls the renderer makes, all
// reachable through one object so that calls can be routed and counted.
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/GLContext.h"

struct GLExtensions {
#define GL_EXTENSION(flag, name) bool flag = false;
#define GL_EXTENSION_ALIAS(flag, name)
#define GL_ENTRY(group, type, function) type function = nullptr;
#include "renderer/gl/GLExtensionList.h"
#undef GL_EXTENSION
#undef GL_EXTENSION_ALIAS
#undef GL_ENTRY

    // Entry-point groups shared by two extensions.
    bool ARB_program = false;         // ARB_vertex_program or ARB_fragment_program
    bool EXT_blend_equation = false;  // EXT_blend_minmax or EXT_blend_subtract

    // Core GL 1.1 calls of the renderer.
    decltype(&::glEnable) glEnable = ::glEnable;
    decltype(&::glDisable) glDisable = ::glDisable;
    decltype(&::glGetIntegerv) glGetIntegerv = ::glGetIntegerv;
    decltype(&::glGetFloatv) glGetFloatv = ::glGetFloatv;
    decltype(&::glTexEnvi) glTexEnvi = ::glTexEnvi;
    decltype(&::glTexGeni) glTexGeni = ::glTexGeni;
    decltype(&::glBlendFunc) glBlendFunc = ::glBlendFunc;
    decltype(&::glGenTextures) glGenTextures = ::glGenTextures;
    decltype(&::glBindTexture) glBindTexture = ::glBindTexture;
    decltype(&::glDeleteTextures) glDeleteTextures = ::glDeleteTextures;
    decltype(&::glTexParameteri) glTexParameteri = ::glTexParameteri;
    decltype(&::glTexParameterf) glTexParameterf = ::glTexParameterf;
    decltype(&::glTexImage2D) glTexImage2D = ::glTexImage2D;
    decltype(&::glCallList) glCallList = ::glCallList;
    decltype(&::glDeleteLists) glDeleteLists = ::glDeleteLists;
    decltype(&::glViewport) glViewport = ::glViewport;
    decltype(&::glClearColor) glClearColor = ::glClearColor;
    decltype(&::glMatrixMode) glMatrixMode = ::glMatrixMode;
    decltype(&::glLoadMatrixf) glLoadMatrixf = ::glLoadMatrixf;
};

extern GLExtensions gl;

// True when name occurs in extensions followed by a space or the end.
bool isExtensionSupported(const char* extensions, const char* name);

using GLProcLoader = GLProc (*)(const char* name);

// The window system's side of the table.
struct WindowSystemExtensions {
    // Its extension string (WGL's, GLX's), or null.
    const char* names = nullptr;
    // The string names the WGL extensions themselves (WGL). Elsewhere the WGL
    // names are answered by their GLX counterparts, WGL_ARB_pixel_format by
    // the attribute choice (present with a context) and WGL_EXT_swap_control
    // by a working swap interval (swapControl).
    bool wglNames = false;
    bool swapControl = false;
};

// Fills the table from the GL string and the window system's. A WGL name is
// present when either string lists it, or, on another window system, when
// what stands for it is there.
void loadExtensionTable(const char* glString, const WindowSystemExtensions& windowSystem, GLProcLoader loader);

// Loads the table for the context current on window.
void loadExtensions(NativeWindow* window);
