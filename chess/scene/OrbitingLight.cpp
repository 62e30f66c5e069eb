// The orbiting light's path, view matrices and sprite.
#include "chess/scene/OrbitingLight.h"

#include <cmath>

namespace {

// Moves the light round a circle at constant height and derives from the time its position, view
// matrices and sprite corners. computeLight chains the steps: time to angle, angle to position,
// then both to the view.
const float CYCLE_RATE = 0.015f;
const float TURN_AMPLITUDE = 3.0f * PI;
const float ORBIT_RADIUS = 315.0f;
const float LIGHT_HEIGHT = 160.0f;
const float LIGHT_PITCH = -0.7f;
const float SPRITE_HALF_SIZE = 20.0f;

} // namespace

float lightAngle(double time)
{
    // The cycle's fraction is taken in double precision: a float clock
    // stops resolving the orbit after days.
    const double cycles = double(CYCLE_RATE) * time;
    const float a = float(cycles - std::floor(cycles));
    // Rises from 0 to 1 at mid-cycle and falls back. The eighth power keeps the light nearly still
    // around the cycle's ends: at a = 0.25, h is 0.75 and the angle only about a tenth of the full
    // turn.
    const float h = 4.0f * a * (1.0f - a);
    const float h2 = h * h;
    const float h4 = h2 * h2;
    return TURN_AMPLITUDE * h4 * h4;
}

vec3 lightPositionForAngle(float angle)
{
    return vec3{ORBIT_RADIUS * std::cos(angle), LIGHT_HEIGHT, ORBIT_RADIUS * std::sin(angle)};
}

LightFrame computeLight(double time, const mat4& projection)
{
    LightFrame light;
    light.angle = lightAngle(time);
    light.position = lightPositionForAngle(light.angle);
    light.view = rotationPitchYaw(LIGHT_PITCH, 1.5f * PI - light.angle);
    translate(light.view, -light.position);
    light.viewProjection = multiply(projection, light.view);
    return light;
}

void lightSpriteCorners(const mat4& view, const vec3& light, vec3 (&corners)[4])
{
    // The rows of the view's rotation are the eye's axes in world space, so the sprite always
    // faces the viewer.
    const vec3 right = {view[0], view[4], view[8]};
    const vec3 up = {view[1], view[5], view[9]};
    corners[0] = light + SPRITE_HALF_SIZE * (up - right);
    corners[1] = light + SPRITE_HALF_SIZE * (right + up);
    corners[2] = light + SPRITE_HALF_SIZE * (right - up);
    corners[3] = light - SPRITE_HALF_SIZE * (right + up);
}
