#pragma once
// Signed distance fields (negative inside) for the carved parts, and their meshing.
#include "tools/datagen/Mesh.h"

#include <functional>

using Field = std::function<float(const vec3&)>;

float sphereDistance(const vec3& p, const vec3& centre, float radius);
// Approximate distance to an axis-aligned ellipsoid.
float ellipsoidDistance(const vec3& p, const vec3& centre, const vec3& radii);
// A capsule from a (radius ra) to b (radius rb), the radius varying along it.
float capsuleDistance(const vec3& p, const vec3& a, const vec3& b, float ra, float rb);
// Smooth union and subtraction with blend width k.
float smoothUnion(float a, float b, float k);
float smoothSubtract(float from, float cut, float k);

vec3 fieldGradient(const Field& field, const vec3& p);

// Surface nets over the box with cell size h: one vertex per cell the surface crosses,
// pulled onto the surface, and normals from the field's gradient.
Mesh polygonise(const Field& field, const vec3& low, const vec3& high, float h);

// A carved part: polygonised, reduced to about the given number of triangles, with
// normals from the field, and stretched above seatY so that its top is exactly topY.
Mesh carve(const Field& field, const vec3& low, const vec3& high, float h, size_t triangles, float seatY,
           float topY);
