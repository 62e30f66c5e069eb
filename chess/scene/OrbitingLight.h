#pragma once
// The point light that orbits the board on a time-driven path, its view
// matrices and the camera-facing sprite that marks it.
#include "core/Math.h"

struct LightFrame {
    float angle;          // orbit angle theta
    vec3 position;
    mat4 view;            // V_L
    mat4 viewProjection;  // M_L = projection V_L
};

// Orbit angle for the application's time in seconds.
float lightAngle(double time);
vec3 lightPositionForAngle(float angle);
LightFrame computeLight(double time, const mat4& projection);

// The sprite quad's corners in drawing order, for texture coordinates
// (0, 1), (1, 1), (1, 0), (0, 0), facing the eye of `view`.
void lightSpriteCorners(const mat4& view, const vec3& light, vec3 (&corners)[4]);
