#pragma once
// Indexed triangle mesh with per-vertex normals, the generators' working form.
#include "core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct MeshVertex {
    vec3 position;
    vec3 normal;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t addVertex(const vec3& position, const vec3& normal);
    // Adds the triangle wound so that its face normal points along outward.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c, const vec3& outward);
    // Adds the quad a-b-c-d as two triangles facing outward.
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const vec3& outward);
    void append(const Mesh& other);
    size_t triangleCount() const { return indices.size() / 3; }

    // Joins vertices at the same position (the first one's normal stays) and
    // drops the triangles that are left without area.
    void weld();
    // Replaces every normal by the area-weighted average of the faces that use the vertex.
    void smoothNormals();
    // Smallest and largest vertex coordinates.
    void bounds(vec3& low, vec3& high) const;
};
