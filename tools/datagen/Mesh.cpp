/*
 * Stores triangles as index triples into a shared vertex list and edits both together. Faces are
 * wound on entry to agree with an outward direction, and smoothNormals later relies on that
 * winding for the sign of its normals. Since it averages by index, vertices that merely coincide
 * keep separate normals unless weld() joins them first.
 */
#include "tools/datagen/Mesh.h"

#include "tools/datagen/Geometry.h"

#include <algorithm>
#include <map>
#include <tuple>

uint32_t Mesh::addVertex(const vec3& position, const vec3& normal)
{
    // The new vertex is built before the list grows, so position may refer to a vertex of this
    // same mesh.
    vertices.push_back({position, normalize(normal)});
    return uint32_t(vertices.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c, const vec3& outward)
{
    const vec3& pa = vertices[a].position;
    vec3 n = cross(vertices[b].position - pa, vertices[c].position - pa);
    // With corners (0,0,0), (1,0,0), (0,1,0) the normal is +z; an outward of -z gives a negative
    // dot, so b and c change places.
    if (dot(n, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const vec3& outward)
{
    // Split along the shorter diagonal.
    float ac = lengthSquared(vertices[a].position - vertices[c].position);
    float bd = lengthSquared(vertices[b].position - vertices[d].position);
    if (ac <= bd) {
        addTriangle(a, b, c, outward);
        addTriangle(a, c, d, outward);
    } else {
        addTriangle(a, b, d, outward);
        addTriangle(b, c, d, outward);
    }
}

void Mesh::append(const Mesh& other)
{
    // Taken before inserting, as it is the shift for the other mesh's indices.
    uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::weld()
{
    std::map<std::tuple<float, float, float>, uint32_t> first;
    std::vector<MeshVertex> joined;
    std::vector<uint32_t> remap(vertices.size());
    for (size_t i = 0; i < vertices.size(); i++) {
        const vec3& p = vertices[i].position;
        // emplace leaves an existing entry alone, so positions P, Q, P map to 0, 1, 0. Only
        // exactly equal coordinates match.
        auto found = first.emplace(std::make_tuple(p.x, p.y, p.z), uint32_t(joined.size()));
        if (found.second) joined.push_back(vertices[i]);
        remap[i] = found.first->second;
    }
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = remap[indices[i]], b = remap[indices[i + 1]], c = remap[indices[i + 2]];
        if (a != b && b != c && c != a) kept.insert(kept.end(), {a, b, c});
    }
    vertices = joined;
    indices = kept;
}

void Mesh::smoothNormals()
{
    std::vector<vec3> sums(vertices.size(), vec3{0, 0, 0});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const vec3& a = vertices[indices[i]].position;
        const vec3& b = vertices[indices[i + 1]].position;
        const vec3& c = vertices[indices[i + 2]].position;
        // Left unnormalized: its length is twice the triangle's area, which supplies the weight.
        vec3 n = cross(b - a, c - a);
        for (int k = 0; k < 3; k++) sums[indices[i + k]] += n;
    }
    for (size_t i = 0; i < vertices.size(); i++) vertices[i].normal = normalize(sums[i]);
}
void Mesh::bounds(vec3& low, vec3& high) const
{
    low = high = vertices.empty() ? vec3{0, 0, 0} : vertices[0].position;
    for (const MeshVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
}
