/*
 * Shows a test which state calls the renderer makes by swapping entries of the global table gl for
 * wrappers. A wrapper appends its entry to the one list behind calls() and passes its arguments on
 * to the pointer saved in its real_ slot, so drawing goes on as before. Run route() once per
 * loaded table: a second run would save the wrapper as its own target, and the next call would
 * recurse without end. Calls that do not go through gl are not recorded.
 */
#pragma once
// Routes the renderer's state calls through counting wrappers that record
// each call as "name(first argument in hex)" and then make it.
#include <cstdio>
#include <string>
#include <vector>

#include "renderer/gl/GLExtensions.h"

namespace glcalllog {

// A static inside an inline function is one object for the whole program, so every source file
// that includes this header shares the list.
inline std::vector<std::string>& calls()
{
    static std::vector<std::string> list;
    return list;
}

// entry("glEnable", GL_DEPTH_TEST) gives "glEnable(0xB71)". Text beyond 79 characters is cut off.
inline std::string entry(const char* name, unsigned first)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s(0x%X)", name, first);
    return text;
}


// Params and Args bring their own parentheses, and first picks the argument to record. For
// glTexEnvi and glTexParameteri that is b, the parameter being set, because a names only the
// target.
#define GLCALLLOG_WRAP(name, Params, Args, first)                                                         \
    inline decltype(GLExtensions::name)& real_##name()                                                   \
    {                                                                                                     \
        static decltype(GLExtensions::name) function = nullptr;                                           \
        return function;                                                                                  \
    }                                                                                                     \
    inline void APIENTRY counted_##name Params                                                            \
    {                                                                                                     \
        calls().push_back(entry(#name, unsigned(first)));                                                 \
        real_##name() Args;                                                                               \
    }

GLCALLLOG_WRAP(glEnable, (GLenum a), (a), a)
GLCALLLOG_WRAP(glDisable, (GLenum a), (a), a)
GLCALLLOG_WRAP(glBindTexture, (GLenum a, GLuint b), (a, b), a)
GLCALLLOG_WRAP(glTexEnvi, (GLenum a, GLenum b, GLint c), (a, b, c), b)
GLCALLLOG_WRAP(glTexGeni, (GLenum a, GLenum b, GLint c), (a, b, c), a)
GLCALLLOG_WRAP(glBlendFunc, (GLenum a, GLenum b), (a, b), a)
GLCALLLOG_WRAP(glActiveTextureARB, (GLenum a), (a), a)
GLCALLLOG_WRAP(glBlendEquationEXT, (GLenum a), (a), a)
GLCALLLOG_WRAP(glBindProgramARB, (GLenum a, GLuint b), (a, b), a)
GLCALLLOG_WRAP(glBindFragmentShaderATI, (GLuint a), (a), a)
GLCALLLOG_WRAP(glTexParameteri, (GLenum a, GLenum b, GLint c), (a, b, c), b)

#define GLCALLLOG_ROUTE(name)             \
    real_##name() = gl.name;              \
    if (gl.name) gl.name = counted_##name;

// Call after the extension table is loaded.
inline void route()
{
    // The pointer is saved before it is replaced. An entry that is null stays null, so a function
    // the driver lacks still looks absent and never turns into a wrapper around nothing.
    GLCALLLOG_ROUTE(glEnable)
    GLCALLLOG_ROUTE(glDisable)
    GLCALLLOG_ROUTE(glBindTexture)
    GLCALLLOG_ROUTE(glTexEnvi)
    GLCALLLOG_ROUTE(glTexGeni)
    GLCALLLOG_ROUTE(glBlendFunc)
    GLCALLLOG_ROUTE(glActiveTextureARB)
    GLCALLLOG_ROUTE(glBlendEquationEXT)
    GLCALLLOG_ROUTE(glBindProgramARB)
    GLCALLLOG_ROUTE(glBindFragmentShaderATI)
    GLCALLLOG_ROUTE(glTexParameteri)
    calls().clear();
}

}  // namespace glcalllog
