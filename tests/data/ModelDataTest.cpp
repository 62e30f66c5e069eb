// The generated piece models, read back with the project's model reader.
#include "assets/Model.h"
#include "tools/datagen/Geometry.h"
#include "tools/datagen/Pieces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("ZORVA_BIN_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

struct Vertex {
    vec3 position, normal;
};

// The vertices and triangles of the model's one batch, after checking its layout;
// suffix ".zmdl" for the model, ".coarse.zmdl" for its coarse copy.
void readPiece(const PieceModel& piece, const char* suffix, std::vector<Vertex>& vertices,
               std::vector<uint32_t>& indices)
{
    Model model;
    ASSERT_TRUE(model.load(dataPath(std::string("Models/Chess/") + piece.name + suffix).c_str()));
    ASSERT_EQ(model.getBatchCount(), 1);
    const Batch& batch = *model.getBatch(0);
    ASSERT_EQ(batch.primitive, PRIM_TRIANGLES);
    ASSERT_EQ(batch.formats.getCount(), 2);
    const AttributeFormat& position = batch.formats[0];
    const AttributeFormat& normal = batch.formats[1];
    ASSERT_EQ(position.type, ATT_VERTEX);
    ASSERT_EQ(position.dataType, ATT_FLOAT);
    ASSERT_EQ(position.size, 3u);
    ASSERT_EQ(normal.type, ATT_NORMAL);
    ASSERT_EQ(normal.dataType, ATT_FLOAT);
    ASSERT_GT(batch.indexCount, 0u);
    ASSERT_EQ(batch.indexCount % 3, 0u);
    for (uint32_t i = 0; i < batch.vertexCount; i++) {
        Vertex v;
        const unsigned char* p = batch.vertices + size_t(i) * batch.vertexSize;
        std::memcpy(&v.position, p + position.offset, 12);
        std::memcpy(&v.normal, p + normal.offset, 12);
        vertices.push_back(v);
    }
    for (uint32_t i = 0; i < batch.indexCount; i++) {
        uint32_t index = 0;
        std::memcpy(&index, batch.indices + size_t(i) * batch.indexSize, batch.indexSize == 2 ? 2 : 4);
        indices.push_back(index);
    }
}

// Triangles whose (b - a) x (c - a) points against their vertices' normals.
size_t inwardTriangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices)
{
    size_t inward = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        vec3 face = cross(b.position - a.position, c.position - a.position);
        if (dot(face, a.normal + b.normal + c.normal) <= 0) inward++;
    }
    return inward;
}

// Directed edges, after welding coinciding positions, not used exactly once
// in each direction; the first few are reported as failures.
size_t openEdges(const char* name, const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices)
{
    std::map<std::tuple<long, long, long>, uint32_t> cells;
    std::vector<uint32_t> welded(vertices.size());
    for (size_t i = 0; i < vertices.size(); i++) {
        const vec3& p = vertices[i].position;
        auto key = std::make_tuple(std::lround(p.x * 1024), std::lround(p.y * 1024), std::lround(p.z * 1024));
        welded[i] = cells.emplace(key, uint32_t(cells.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const uint32_t t[3] = {welded[indices[i]], welded[indices[i + 1]], welded[indices[i + 2]]};
        if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue; // no area, no edges
        for (int k = 0; k < 3; k++) edges[{t[k], t[(k + 1) % 3]}]++;
    }
    std::vector<vec3> where(cells.size());
    for (size_t i = 0; i < vertices.size(); i++) where[welded[i]] = vertices[i].position;
    size_t open = 0;
    for (const auto& edge : edges) {
        auto back = edges.find({edge.first.second, edge.first.first});
        if (edge.second == 1 && back != edges.end() && back->second == 1) continue;
        if (open++ < 3) {
            const vec3& a = where[edge.first.first];
            ADD_FAILURE() << name << ": edge (" << a.x << ", " << a.y << ", " << a.z << ") used " << edge.second
                          << " times, back " << (back == edges.end() ? 0 : back->second);
        }
    }
    return open;
}

class PieceFile : public testing::TestWithParam<int> {
protected:
    void SetUp() override { readPiece(piece, ".zmdl", vertices, indices); }

    const PieceModel& piece = kPieceModels[GetParam()];
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

TEST_P(PieceFile, StandsOnItsSquareAtItsHeight)
{
    EXPECT_LE(indices.size() / 3, 4000u);

    vec3 low = vertices[0].position, high = low, baseLow = low, baseHigh = low;
    for (const Vertex& v : vertices) {
        const vec3& p = v.position;
        low = {std::fmin(low.x, p.x), std::fmin(low.y, p.y), std::fmin(low.z, p.z)};
        high = {std::fmax(high.x, p.x), std::fmax(high.y, p.y), std::fmax(high.z, p.z)};
        if (p.y < 5) {
            baseLow = {std::fmin(baseLow.x, p.x), 0, std::fmin(baseLow.z, p.z)};
            baseHigh = {std::fmax(baseHigh.x, p.x), 0, std::fmax(baseHigh.z, p.z)};
        }
        ASSERT_NEAR(length(v.normal), 1.0f, 1e-3f) << piece.name;
    }
    EXPECT_NEAR(low.y, 0.0f, 1e-4f);
    EXPECT_NEAR(high.y, piece.height, 1e-3f);
    // The whole piece within its 48-unit square, the base well inside and centred.
    for (float extent : {low.x, low.z, high.x, high.z}) EXPECT_LT(std::fabs(extent), 23.0f) << piece.name;
    for (float extent : {baseLow.x, baseLow.z, baseHigh.x, baseHigh.z}) EXPECT_LT(std::fabs(extent), 20.0f);
    EXPECT_NEAR(baseLow.x + baseHigh.x, 0.0f, 0.1f);
    EXPECT_NEAR(baseLow.z + baseHigh.z, 0.0f, 0.1f);
}

// The scene culls back faces with clockwise faces in front; with its projection that
// means each triangle's (b - a) x (c - a) must point out of the piece, along its normals.
TEST_P(PieceFile, TrianglesFaceOutwards)
{
    EXPECT_LE(inwardTriangles(vertices, indices), indices.size() / 3 / 200) << piece.name;
}

// Closed: after welding coinciding positions, every edge is used once in each direction,
// so the surface has no cracks, holes or flipped neighbours.
TEST_P(PieceFile, SurfaceIsClosed)
{
    EXPECT_EQ(openEdges(piece.name, vertices, indices), 0u) << piece.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceFile, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) { return kPieceModels[info.param].name; });

using KnightFile = PieceFile;

TEST_P(KnightFile, LooksAlongMinusX)
{
    // The muzzle, the part of the head furthest from the axis, lies towards -x.
    float front = 0, back = 0;
    for (const Vertex& v : vertices)
        if (v.position.y > 25 && v.position.y < 40) {
            front = std::fmin(front, v.position.x);
            back = std::fmax(back, v.position.x);
        }
    EXPECT_LT(front, -15.0f);
    EXPECT_LT(back, -front * 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Knight, KnightFile, testing::Values(1));

// Distance from p to the triangle a b c.
float distanceToTriangle(const vec3& p, const vec3& a, const vec3& b, const vec3& c)
{
    const vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return length(ap);
    const vec3 bp = p - b;
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return length(bp);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return length(p - (a + ab * (d1 / (d1 - d3))));
    const vec3 cp = p - c;
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return length(cp);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return length(p - (a + ac * (d2 / (d2 - d6))));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return length(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    const float scale = 1 / (va + vb + vc);
    return length(p - (a + ab * (vb * scale) + ac * (vc * scale)));
}

struct Surface {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const vec3& corner(size_t triangle, int k) const { return vertices[indices[3 * triangle + k]].position; }
};

// The largest distance from a point of from (its vertices, edge midpoints and
// triangle centres) to the surface to.
float farthest(const Surface& from, const Surface& to)
{
    float most = 0;
    for (size_t t = 0; t < from.indices.size() / 3; t++) {
        const vec3 &a = from.corner(t, 0), &b = from.corner(t, 1), &c = from.corner(t, 2);
        for (const vec3& p : {a, (a + b) * 0.5f, (a + b + c) * (1 / 3.0f)}) {
            float nearest = 1e9f;
            for (size_t u = 0; u < to.indices.size() / 3; u++)
                nearest = std::fmin(nearest, distanceToTriangle(p, to.corner(u, 0), to.corner(u, 1), to.corner(u, 2)));
            most = std::fmax(most, nearest);
        }
    }
    return most;
}

// The coarse copies that the depth and flattened-shadow passes draw.
class CoarseFile : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        readPiece(piece, ".zmdl", full.vertices, full.indices);
        readPiece(piece, ".coarse.zmdl", coarse.vertices, coarse.indices);
    }

    const PieceModel& piece = kPieceModels[GetParam()];
    Surface full, coarse;
};

TEST_P(CoarseFile, HasFarFewerTrianglesAndTheSameShape)
{
    EXPECT_LE(coarse.indices.size(), full.indices.size() * 6 / 10) << piece.name;
    EXPECT_LT(farthest(coarse, full), 0.5f) << piece.name;
    EXPECT_LT(farthest(full, coarse), 0.5f) << piece.name;
}

// Closed, so each connected part is wound one way; each part encloses a positive
// volume, so that way is outwards. (Its normals are averaged across creases and
// not used by those passes.)
TEST_P(CoarseFile, IsClosedAndFacesOutwards)
{
    EXPECT_EQ(openEdges(piece.name, coarse.vertices, coarse.indices), 0u) << piece.name;
    std::vector<uint32_t> part(coarse.vertices.size());
    for (uint32_t v = 0; v < part.size(); v++) part[v] = v;
    auto root = [&](uint32_t v) {
        while (part[v] != v) v = part[v] = part[part[v]];
        return v;
    };
    for (size_t i = 0; i < coarse.indices.size(); i += 3)
        for (int k = 1; k < 3; k++) part[root(coarse.indices[i + k])] = root(coarse.indices[i]);
    std::map<uint32_t, double> volume;
    for (size_t t = 0; t < coarse.indices.size() / 3; t++)
        volume[root(coarse.indices[3 * t])] +=
            dot(coarse.corner(t, 0), cross(coarse.corner(t, 1), coarse.corner(t, 2))) / 6;
    for (const auto& v : volume) EXPECT_GT(v.second, 0.0) << piece.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, CoarseFile, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) { return kPieceModels[info.param].name; });

} // namespace
