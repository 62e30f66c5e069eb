// OpenGLRenderer's ARB vertex and fragment programs.
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"

// Creates, fills, applies and deletes the GL objects behind vertex and fragment shaders. A
// fragment shader's kind decides which interface serves it, and the same value is the capability
// that switches it on; vertex shaders are ARB programs throughout. Creating an ARB program leaves
// it bound, and uploading writes to whichever program is bound, so the right one has to be bound
// when its text is uploaded. Applying goes by index, with -1 for none.
void OpenGLRenderer::createFragmentShader(FragmentShader& shader)
{
    switch (shader.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        // Without the entry point shader.name keeps the value it came with.
        if (!gl.glGenProgramsARB) return;
        gl.glGenProgramsARB(1, &shader.name);
        gl.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, shader.name);
        break;
    case GL_FRAGMENT_SHADER_ATI:
        if (!gl.glGenFragmentShadersATI) return;
        shader.name = gl.glGenFragmentShadersATI(1);
        gl.glBindFragmentShaderATI(shader.name);
        break;
    default: break;  // register combiners: a display list made by the caller
    }
}

void OpenGLRenderer::deleteFragmentShader(FragmentShader& shader)
{
    switch (shader.kind) {
    case GL_FRAGMENT_PROGRAM_ARB:
        if (gl.glDeleteProgramsARB) gl.glDeleteProgramsARB(1, &shader.name);
        break;
    case GL_FRAGMENT_SHADER_ATI:
        if (gl.glDeleteFragmentShaderATI) gl.glDeleteFragmentShaderATI(shader.name);
        break;
    // The remaining kind is a display list, so its one list is deleted instead of a program.
    default: gl.glDeleteLists(shader.name, 1); break;
    }
}

void OpenGLRenderer::uploadFragmentShader(FragmentShader& shader)
{
    if (gl.glProgramStringARB) {
        // The call takes no program name: the text goes to the program bound to this target, and
        // its length is passed, so no terminator is needed.
        gl.glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, shader.length, shader.text);
    }
}

void OpenGLRenderer::createVertexShader(VertexShader& shader)
{
    if (!gl.glGenProgramsARB) return;
    gl.glGenProgramsARB(1, &shader.name);
    gl.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, shader.name);
}

void OpenGLRenderer::deleteVertexShader(VertexShader& shader)
{
    if (gl.glDeleteProgramsARB) gl.glDeleteProgramsARB(1, &shader.name);
}

void OpenGLRenderer::uploadVertexShader(VertexShader& shader)
{
    if (gl.glProgramStringARB) {
        gl.glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, shader.length, shader.text);
    }
}

void OpenGLRenderer::applyFragmentShader(int index)
{
    const int a = appliedFragmentShader;
    if (index == a) return;
    // Enables change only when the kind does. Going from one ARB program to another passes the
    // same value twice and leaves just the bind below, while going to -1 passes 0 and merely
    // disables the old kind.
    switchEnabled(a == -1 ? 0 : fragmentShaders[a].kind, index == -1 ? 0 : fragmentShaders[index].kind);
    if (index != -1) {
        const FragmentShader& shader = fragmentShaders[index];
        switch (shader.kind) {
        case GL_FRAGMENT_PROGRAM_ARB: gl.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, shader.name); break;
        case GL_FRAGMENT_SHADER_ATI: gl.glBindFragmentShaderATI(shader.name); break;
        // Calling the display list replays the combiner settings recorded in it.
        default: gl.glCallList(shader.name); break;
        }
    }
    appliedFragmentShader = index;
}

void OpenGLRenderer::applyVertexShader(int index)
{
    const int a = appliedVertexShader;
    if (index == a) return;
    // Both arguments are equal when one program replaces another, so the capability is toggled
    // only on the way from or to -1.
    switchEnabled(a == -1 ? 0 : GL_VERTEX_PROGRAM_ARB, index == -1 ? 0 : GL_VERTEX_PROGRAM_ARB);
    if (index != -1) gl.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexShaders[index].name);
    appliedVertexShader = index;
}
