/*
 * Small inline vector and scalar helpers, kept in a header so each generator source can include
 * them without a separate definition.
 */
#pragma once
// Vector helpers the generators need beyond framework/Math.h.
#include "core/Math.h"

#include <cmath>

inline vec3 cross(const vec3& a, const vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(const vec3& a) { return std::sqrt(lengthSquared(a)); }

inline vec3 normalize(const vec3& a)
{
    float l = length(a);
    // A zero vector has no direction, so it becomes straight up and callers still get unit length.
    return l > 0 ? a * (1 / l) : vec3{0, 1, 0};
}

inline vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * t; }

inline float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

inline float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

