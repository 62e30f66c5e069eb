// The maximum anisotropy a driver is filtered with.
#include "renderer/Anisotropy.h"

#include <cstring>

namespace {

struct AnisotropyLimit {
    const char* renderer;  // a part of the renderer string
    float maximum;
};

// Measured with zorva-aniso-repro. llvmpipe (Mesa 22.3): with any value from 2
// up, a frame that samples a texture at a grazing angle can take minutes
// whatever the value, so anisotropic filtering is off there.
const AnisotropyLimit limits[] = {
    {"llvmpipe", 1.0f},
};

}  // namespace

float safeAnisotropyFor(const char* rendererName)
{
    if (!rendererName) return 0;
    for (const AnisotropyLimit& limit : limits)
        if (std::strstr(rendererName, limit.renderer)) return limit.maximum;
    return 0;
}

float usableAnisotropy(float driverMaximum, const char* rendererName)
{
    // Also false for NaN.
    if (!(driverMaximum > 1)) return 1;
    const float safe = safeAnisotropyFor(rendererName);
    if (safe > 0 && safe < driverMaximum) return safe < 1 ? 1 : safe;
    return driverMaximum;
}
