#pragma once
// The state a GL context keeps for the whole run, set once in each context:
// the renderer's own (byte-aligned pixel rows, clockwise front faces, the R
// and Q texture-generation planes, multisampling) and the application's
// FixedState. The window's context gets the first when the renderer is made
// and the second when the application gives it at load; a render target
// with a context of its own gets both on its first entry.
#include "renderer/Renderer.h"

struct FixedGLState {
    bool multisample = false;
    FixedState scene;
};

// In the current context.
void applyRendererState(bool multisample);
void applySceneState(const FixedState& scene);
