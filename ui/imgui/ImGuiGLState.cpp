// SceneGLState: the scene's GL state put aside around ImGui.
#include "ui/imgui/ImGuiGLState.h"

#include <SDL.h>

namespace {

bool has(const char* extension) { return SDL_GL_ExtensionSupported(extension) == SDL_TRUE; }

// SDL_GL_GetProcAddress can return an address for a function the context does not support, so the
// extension is asked first. A null result means the call must not be made.
template <typename Fn>
Fn entry(const char* extension, const char* name)
{
    return has(extension) ? reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name)) : nullptr;
}

} // namespace

SceneGLState::SceneGLState()
    : texture3D(has("GL_EXT_texture3D")),
      cubeMap(has("GL_ARB_texture_cube_map")),
      rectangle(has("GL_ARB_texture_rectangle") || has("GL_EXT_texture_rectangle")),
      vertexProgram(has("GL_ARB_vertex_program")),
      fragmentProgram(has("GL_ARB_fragment_program")),
      multisample(has("GL_ARB_multisample")),
      fogCoord(has("GL_EXT_fog_coord")),
      secondaryColor(has("GL_EXT_secondary_color"))
{
    activeTexture = entry<UnitFn>("GL_ARB_multitexture", "glActiveTextureARB");
    clientActiveTexture = entry<UnitFn>("GL_ARB_multitexture", "glClientActiveTextureARB");
    // Both selectors or neither: if one is missing, both become null and units stays 1, so save()
    // and restore() need to test activeTexture alone.
    if (activeTexture && clientActiveTexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    else activeTexture = clientActiveTexture = nullptr;
    blendEquation = entry<UnitFn>("GL_EXT_blend_minmax", "glBlendEquationEXT");
    if (!blendEquation) blendEquation = entry<UnitFn>("GL_EXT_blend_subtract", "glBlendEquationEXT");
    bindBuffer = entry<BindBufferFn>("GL_ARB_vertex_buffer_object", "glBindBufferARB");
    disableAttribArray = entry<AttribArrayFn>("GL_ARB_vertex_program", "glDisableVertexAttribArrayARB");
    // Without the entry point attribs stays 0, so the loop in save() never calls a null pointer.
    if (disableAttribArray) glGetIntegerv(GL_MAX_VERTEX_ATTRIBS_ARB, &attribs);
}

void SceneGLState::save()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    if (activeTexture) {
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &savedUnit);
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &savedClientUnit);
    }
    // Counting down leaves unit 0 selected: with 4 units it visits 3, 2, 1, 0. Without
    // multitexture the body runs once, on the only unit.
    for (GLint unit = units - 1; unit >= 0; unit--) {
        if (activeTexture) {
            activeTexture(GLenum(GL_TEXTURE0_ARB + unit));
            clientActiveTexture(GLenum(GL_TEXTURE0_ARB + unit));
        }
        glDisable(GL_TEXTURE_1D);
        glDisable(GL_TEXTURE_2D);
        if (texture3D) glDisable(GL_TEXTURE_3D_EXT);
        if (cubeMap) glDisable(GL_TEXTURE_CUBE_MAP_ARB);
        if (rectangle) glDisable(GL_TEXTURE_RECTANGLE_ARB);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Unit 0 is active now; its texture matrix is the one ImGui's drawing uses.
    glMatrixMode(GL_TEXTURE);
    // The attribute stacks do not hold matrix contents, so this matrix is pushed by hand and
    // restore() has to pop it.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    if (fogCoord) glDisableClientState(GL_FOG_COORDINATE_ARRAY_EXT);
    if (secondaryColor) glDisableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
    // An enabled generic array 0 would take the place of the ordinary vertex array.
    for (GLint attrib = 0; attrib < attribs; attrib++) disableAttribArray(GLuint(attrib));
    if (bindBuffer) {
        // While a buffer is bound, GL reads array and index pointers as offsets into it, but
        // ImGui's backend passes addresses in memory.
        bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }

    if (vertexProgram) glDisable(GL_VERTEX_PROGRAM_ARB);
    if (fragmentProgram) glDisable(GL_FRAGMENT_PROGRAM_ARB);
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (blendEquation) blendEquation(GL_FUNC_ADD_EXT);
}

void SceneGLState::restore()
{
    // Each unit has its own texture matrix stack, so unit 0 must be selected before the pop. The
    // matrix mode changed here comes back with glPopAttrib, which therefore has to follow.
    if (activeTexture) activeTexture(GL_TEXTURE0_ARB);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    if (activeTexture) {
        activeTexture(GLenum(savedUnit));
        clientActiveTexture(GLenum(savedClientUnit));
    }
}
