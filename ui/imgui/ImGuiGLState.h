#pragma once
// The scene's GL state around ImGui's fixed-function drawing: programs,
// further texture units, buffers, client arrays and blend equations the
// scene left set up are put aside, and given back exactly afterwards.
#include <SDL_opengl.h>

class SceneGLState {
public:
    // Reads what the current context offers.
    SceneGLState();

    // Saves the scene's state and leaves plain one-unit drawing.
    void save();
    // Gives the saved state back.
    void restore();

private:
    using UnitFn = void (*)(GLenum);
    using BindBufferFn = void (*)(GLenum, GLuint);
    using AttribArrayFn = void (*)(GLuint);

    bool texture3D, cubeMap, rectangle, vertexProgram, fragmentProgram, multisample;
    bool fogCoord, secondaryColor;
    GLint units = 1;
    GLint attribs = 0;
    UnitFn activeTexture = nullptr;
    UnitFn clientActiveTexture = nullptr;
    UnitFn blendEquation = nullptr;
    BindBufferFn bindBuffer = nullptr;
    AttribArrayFn disableAttribArray = nullptr;
    GLint savedUnit = GL_TEXTURE0_ARB;
    GLint savedClientUnit = GL_TEXTURE0_ARB;
};
