// Carved parts: a distance field meshed, reduced and stretched.
#include "tools/datagen/Field.h"
#include "tools/datagen/Geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// Every directed edge once and its reverse once: a closed surface, consistently wound.
bool closedAndConsistent(const Mesh& mesh)
{
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; k++) edges[{mesh.indices[i + k], mesh.indices[i + (k + 1) % 3]}]++;
    for (const auto& [edge, count] : edges)
        if (count != 1 || edges.count({edge.second, edge.first}) == 0) return false;
    return true;
}

TEST(Carve, SphereBecomesClosedReducedSurfaceWithRadialNormals)
{
    const vec3 centre{1, 20, -2};
    Field sphere = [&](const vec3& p) { return sphereDistance(p, centre, 10); };
    Mesh mesh = carve(sphere, {-12, 8, -14}, {14, 33, 11}, 0.5f, 800, 10, 30);
    EXPECT_LE(mesh.triangleCount(), 800u);
    EXPECT_GT(mesh.triangleCount(), 700u);
    EXPECT_TRUE(closedAndConsistent(mesh));
    vec3 low, high;
    mesh.bounds(low, high);
    EXPECT_FLOAT_EQ(high.y, 30); // stretched above y = 10 so the top is exactly 30
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(length(v.position - centre), 10, 0.3f);
        EXPECT_NEAR(length(v.normal), 1, 1e-4f);
        EXPECT_GT(dot(v.normal, normalize(v.position - centre)), 0.98f);
    }
    // Faces wound outwards.
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const vec3& a = mesh.vertices[mesh.indices[i]].position;
        vec3 face = cross(mesh.vertices[mesh.indices[i + 1]].position - a, mesh.vertices[mesh.indices[i + 2]].position - a);
        EXPECT_GT(dot(face, a - centre), 0);
    }
}

} // namespace
