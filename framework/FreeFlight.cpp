// The free-flight step from the held direction keys.
#include "framework/FreeFlight.h"

vec3 freeFlightDirection(const mat4& view, const bool keys[256], const KeyBindings& bindings)
{
    // The eye's right, up and forward directions: rows 0, 1 and 2 of the view.
    vec3 right = {view[0], view[4], view[8]};
    vec3 up = {view[1], view[5], view[9]};
    vec3 forward = {view[2], view[6], view[10]};
    auto held = [keys](int binding) { return keys[binding & 255]; };

    vec3 d = {0, 0, 0};
    if (held(bindings.leftKey)) d -= right;
    if (held(bindings.rightKey)) d += right;
    if (held(bindings.backwardsKey)) d -= forward;
    if (held(bindings.forwardsKey)) d += forward;
    if (held(bindings.downKey)) d -= up;
    if (held(bindings.upKey)) d += up;

    float squared = lengthSquared(d);
    // A zero sum has no direction to scale. Right plus forward has squared length 2 and is scaled
    // by about 0.707.
    if (squared != 0) d *= rsqrt(squared);
    return d;
}
