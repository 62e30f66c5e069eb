// The state each GL context keeps for the whole run, set once in each.
#include "renderer/gl/FixedGLState.h"

#include "renderer/gl/GLExtensions.h"

// Both functions act on whichever context is current and keep no record, so each new context needs
// its own calls. A setting that is off is not sent, which leaves the context's default.
void applyRendererState(bool multisample)
{
    static const GLfloat rPlane[4] = {0, 0, 1, 0};
    static const GLfloat qPlane[4] = {0, 0, 0, 1};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
    // These planes make generated r and q equal the vertex's z and w. Eye planes are transformed
    // by the inverse modelview matrix current at this call.
    glTexGenfv(GL_R, GL_OBJECT_PLANE, rPlane);
    glTexGenfv(GL_R, GL_EYE_PLANE, rPlane);
    glTexGenfv(GL_Q, GL_OBJECT_PLANE, qPlane);
    glTexGenfv(GL_Q, GL_EYE_PLANE, qPlane);
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
}

void applySceneState(const FixedState& scene)
{
    if (scene.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    if (scene.cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}
