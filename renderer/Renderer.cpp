// Renderer: resource tables, pending state and apply.
#include "renderer/Renderer.h"

#include "renderer/RenderTarget.h"
#include "renderer/ResourceTable.h"

// Collects the state wanted for the next draw in the pending fields and passes it to the backend's
// virtual operations in apply, which then clears it, so state has to be set again before the next
// apply. Removing a resource zeroes its name and leaves the slot in place, so other indices stay
// valid. Changing target and releasing everything both apply the cleared state first, while the
// old context is still current.
Renderer::Renderer()
{
    // Fills the whole arrays because unitCount is still 1 here; the resets below cover only
    // unitCount units.
    for (int u = 0; u < MAX_TEXTURE_UNITS; u++) {
        pendingTexture[u] = appliedTexture[u] = -1;
        pendingColorOp[u] = pendingAlphaOp[u] = COMBINE_NONE;
        appliedColorOp[u] = appliedAlphaOp[u] = COMBINE_MODULATE;
        pendingTexGen[u] = appliedTexGen[u] = TEXGEN_NONE;
    }
}

Renderer::~Renderer() = default;

int Renderer::insertTexture(const Texture& texture)
{
    int index = insertFirstFree(textures, texture);
    // Follows the insertion because it addresses the texture by its table index.
    setAnisotropic(index, useAnisotropic);
    return index;
}

int Renderer::nextTexture(int after) const
{
    // Start with -1 to visit the whole table. With names 5, 0, 7, nextTexture(0) skips the free
    // slot and returns 2.
    for (int i = after + 1; i < textures.getCount(); i++) {
        if (textures[i].name != 0) return i;
    }
    return -1;
}

void Renderer::removeFragmentShader(int index)
{
    FragmentShader& shader = fragmentShaders[index];
    if (shader.name == 0) return;
    deleteFragmentShader(shader);
    shader.name = 0;
}

void Renderer::removeVertexShader(int index)
{
    VertexShader& shader = vertexShaders[index];
    if (shader.name == 0) return;
    deleteVertexShader(shader);
    shader.name = 0;
}

void Renderer::resetPending()
{
    for (int u = 0; u < unitCount; u++) {
        pendingTexture[u] = -1;
        pendingColorOp[u] = COMBINE_NONE;
        pendingAlphaOp[u] = COMBINE_NONE;
        pendingTexGen[u] = TEXGEN_NONE;
    }
    pendingFragmentShader = -1;
    pendingVertexShader = -1;
    // The flag alone turns blending off; the pending factors and equation keep their last values.
    pendingBlendOn = false;
}

// Makes no graphics call: it only rewrites the mirror, so the context must really be in its
// initial state.
void Renderer::resetToDefaults()
{
    for (int u = 0; u < unitCount; u++) {
        appliedTexture[u] = -1;
        appliedColorOp[u] = COMBINE_MODULATE;
        appliedAlphaOp[u] = COMBINE_MODULATE;
        appliedTexGen[u] = TEXGEN_NONE;
    }
    activeUnit = 0;
    // -1 equals no blend factor, so the first factors set will differ from it.
    appliedSrc = -1;
    appliedDst = -1;
    appliedBlendOn = false;
    appliedFragmentShader = -1;
    appliedVertexShader = -1;
    currentRenderTarget = -1;
    appliedEquation = BLENDMODE_ADD;
    resetPending();
}

void Renderer::apply()
{
    const bool fragmentStage = (applyMask & APPLY_FRAGMENT) != 0;
    for (int u = 0; u < unitCount; u++) {
        setActiveUnit(u);
        applyTexture(pendingTexture[u]);
        applyTexGen(pendingTexGen[u]);
        // Combiners matter only without a fragment program, so they are left alone when one is
        // pending.
        if (fragmentStage && pendingFragmentShader == -1) {
            applyTextureCombine(pendingColorOp[u], pendingAlphaOp[u]);
        }
    }
    if (fragmentStage) applyFragmentShader(pendingFragmentShader);
    if (applyMask & APPLY_VERTEX) applyVertexShader(pendingVertexShader);
    if (applyMask & APPLY_BLEND) applyBlending(pendingSrc, pendingDst, pendingEquation);
    resetPending();
}

bool Renderer::setRenderTarget(int index)
{
    // False here means that nothing had to change, so callers can't read it as failure alone.
    if (index == currentRenderTarget) return false;
    // Leave the context being left at the default state.
    resetPending();
    apply();
    // The loop in apply ends on the last unit, for example 3 of 4.
    setActiveUnit(0);
    bool result = index == -1 ? makeWindowCurrent() : textures[index].renderTarget()->makeCurrent();
    currentRenderTarget = index;
    return result;
}

void Renderer::releaseAll()
{
    resetPending();
    apply();
    unbindAllTextures();
    // Removal doesn't shrink the table, and slots already free are skipped.
    for (int i = textures.getCount() - 1; i >= 0; i--) removeTexture(i);
    for (int i = fragmentShaders.getCount() - 1; i >= 0; i--) removeFragmentShader(i);
    for (int i = vertexShaders.getCount() - 1; i >= 0; i--) removeVertexShader(i);
}
