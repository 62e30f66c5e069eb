/*
 * Builds triangle meshes from distance functions that are negative inside the shape. The distance
 * and blend functions are the pieces from which a Field can be composed. polygonise samples the
 * field on a grid, places a vertex in each crossed cell, joins them into quads and then moves the
 * vertices onto the surface. carve runs that, simplifies the mesh and stretches it to a set
 * height, taking its normals from the field again. Both rely on fieldGradient, whose result is not
 * scaled to unit spacing.
 */
#include "tools/datagen/Field.h"

#include "tools/datagen/Geometry.h"
#include "tools/datagen/Simplify.h"

#include <algorithm>
#include <cmath>

float sphereDistance(const vec3& p, const vec3& centre, float radius) { return length(p - centre) - radius; }

// Scales the offset to a unit sphere, then corrects by the local gradient. It is exact for a
// sphere: radius 2 at distance 3 gives 1.5 * 0.5 / 0.75 = 1. At the centre k1 is 0, so the
// smallest radius is used.
float ellipsoidDistance(const vec3& p, const vec3& centre, const vec3& radii)
{
    vec3 d = p - centre;
    vec3 q{d.x / radii.x, d.y / radii.y, d.z / radii.z};
    vec3 q2{q.x / radii.x, q.y / radii.y, q.z / radii.z};
    float k0 = length(q), k1 = length(q2);
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, std::min(radii.y, radii.z));
}

float capsuleDistance(const vec3& p, const vec3& a, const vec3& b, float ra, float rb)
{
    vec3 pa = p - a, ba = b - a;
    // Nearest position along the axis, held to its ends. The points a and b must differ, or this
    // divides by zero.
    float h = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * h) - (ra + (rb - ra) * h);
}

float smoothUnion(float a, float b, float k)
{
    // Once the inputs differ by k or more, h is 0 or 1 and the result is the plain minimum. At a
    // == b it lies k / 4 lower, which fills the crease. k must not be zero.
    float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}

// With no blending this would be max(from, -cut): inside the first shape and outside the second.
float smoothSubtract(float from, float cut, float k) { return -smoothUnion(-from, cut, k); }

// Central differences left undivided, so the length is 0.02 times the true slope. Callers either
// normalise it or multiply by 1 / 0.02.
vec3 fieldGradient(const Field& field, const vec3& p)
{
    const float e = 0.01f;
    return {field({p.x + e, p.y, p.z}) - field({p.x - e, p.y, p.z}),
            field({p.x, p.y + e, p.z}) - field({p.x, p.y - e, p.z}),
            field({p.x, p.y, p.z + e}) - field({p.x, p.y, p.z - e})};
}

Mesh polygonise(const Field& field, const vec3& low, const vec3& high, float h)
{
    // Rounding up lets the grid reach or pass the high corner: a side of 1 with h = 0.3 gets 4
    // cells, 1.2 long.
    const int nx = int(std::ceil((high.x - low.x) / h)), ny = int(std::ceil((high.y - low.y) / h)),
              nz = int(std::ceil((high.z - low.z) / h));
    auto point = [&](int i, int j, int k) { return low + vec3{float(i), float(j), float(k)} * h; };
    // Index of a grid corner, x running fastest. There is one more corner than cells on each axis,
    // so this and cell below are not interchangeable.
    auto at = [&](int i, int j, int k) { return (size_t(k) * (ny + 1) + size_t(j)) * (nx + 1) + size_t(i); };
    std::vector<float> value(size_t(nx + 1) * (ny + 1) * (nz + 1));
    for (int k = 0; k <= nz; k++)
        for (int j = 0; j <= ny; j++)
            for (int i = 0; i <= nx; i++) value[at(i, j, k)] = field(point(i, j, k));

    // One vertex per crossed cell, at the mean of its edge crossings.
    Mesh mesh;
    std::vector<int> cellVertex(size_t(nx) * ny * nz, -1);
    auto cell = [&](int i, int j, int k) { return (size_t(k) * ny + size_t(j)) * nx + size_t(i); };
    // Corner number is x + 2y + 4z; the edge table relies on it, listing four edges along each
    // axis in turn.
    static const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static const int edge[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                    {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int k = 0; k < nz; k++)
        for (int j = 0; j < ny; j++)
            for (int i = 0; i < nx; i++) {
                float v[8];
                for (int c = 0; c < 8; c++) v[c] = value[at(i + corner[c][0], j + corner[c][1], k + corner[c][2])];
                vec3 sum{0, 0, 0};
                int crossings = 0;
                for (const auto& e : edge) {
                    if ((v[e[0]] < 0) == (v[e[1]] < 0)) continue;
                    // Linear estimate of the zero: values -1 and 3 give t = 0.25. The signs
                    // differ, so the divisor can't be zero.
                    float t = v[e[0]] / (v[e[0]] - v[e[1]]);
                    vec3 a = point(i + corner[e[0]][0], j + corner[e[0]][1], k + corner[e[0]][2]);
                    vec3 b = point(i + corner[e[1]][0], j + corner[e[1]][1], k + corner[e[1]][2]);
                    sum += lerp(a, b, t);
                    crossings++;
                }
                // The upward normal is a placeholder, replaced once the vertex has settled.
                if (crossings) cellVertex[cell(i, j, k)] = int(mesh.addVertex(sum * (1.f / float(crossings)), {0, 1, 0}));
            }

    // One quad per crossed grid edge, joining the four cells around it.
    for (int k = 0; k <= nz; k++)
        for (int j = 0; j <= ny; j++)
            for (int i = 0; i <= nx; i++) {
                float v0 = value[at(i, j, k)];
                const int steps[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                for (int axis = 0; axis < 3; axis++) {
                    const int* s = steps[axis];
                    int i1 = i + s[0], j1 = j + s[1], k1 = k + s[2];
                    if (i1 > nx || j1 > ny || k1 > nz) continue;
                    float v1 = value[at(i1, j1, k1)];
                    if ((v0 < 0) == (v1 < 0)) continue;
                    // Cells sharing the edge: offsets -1/0 on the two other axes.
                    int u = (axis + 1) % 3, w = (axis + 2) % 3;
                    int ids[4];
                    // Goes around the edge in a ring, so that the quad's corners are in perimeter
                    // order and it doesn't cross itself.
                    const int offsets[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
                    bool complete = true;
                    for (int q = 0; q < 4; q++) {
                        int c[3] = {i, j, k};
                        c[u] += offsets[q][0];
                        c[w] += offsets[q][1];
                        // Edges on the grid's boundary lack some of their four cells and get no
                        // quad, so a surface reaching the boundary is left open there. The box
                        // should enclose the shape with room to spare.
                        if (c[0] >= nx || c[1] >= ny || c[2] >= nz || c[0] < 0 || c[1] < 0 || c[2] < 0) {
                            complete = false;
                            break;
                        }
                        ids[q] = cellVertex[cell(c[0], c[1], c[2])];
                        if (ids[q] < 0) complete = false;
                    }
                    if (!complete) continue;
                    vec3 outward{float(s[0]), float(s[1]), float(s[2])};
                    if (v0 > 0) outward = -outward;
                    mesh.addQuad(uint32_t(ids[0]), uint32_t(ids[1]), uint32_t(ids[2]), uint32_t(ids[3]), outward);
                }
            }

    // Pull the vertices onto the surface.
    for (MeshVertex& v : mesh.vertices) {
        for (int iteration = 0; iteration < 4; iteration++) {
            vec3 g = fieldGradient(field, v.position) * (1 / 0.02f);
            float g2 = lengthSquared(g);
            if (g2 < 1e-8f) break;
            // A Newton step along the gradient: a field value of 0.2 with slope 0.5 moves the
            // vertex 0.4. It corrects for fields that aren't true distances.
            vec3 step = g * (field(v.position) / g2);
            // Limits a step to one cell, so a weak gradient can't throw the vertex far away.
            if (length(step) > h) step = normalize(step) * h;
            v.position -= step;
        }
        v.normal = normalize(fieldGradient(field, v.position));
    }
    return mesh;
}

Mesh carve(const Field& field, const vec3& low, const vec3& high, float h, size_t triangles, float seatY,
           float topY)
{
    Mesh mesh = polygonise(field, low, high, h);
    simplify(mesh, triangles);
    vec3 lowest, highest;
    // Measured after simplifying, so that the scale fits the vertices that remain.
    mesh.bounds(lowest, highest);
    // With seatY = 0, a top at 2 and topY = 2.2, k is 1.1. The top must lie above seatY. Vertices
    // below seatY are scaled too, away from it.
    float k = (topY - seatY) / (highest.y - seatY);
    for (MeshVertex& v : mesh.vertices) {
        // Must be read before the vertex moves, because the field describes the unstretched shape.
        vec3 n = normalize(fieldGradient(field, v.position));
        v.position.y = seatY + (v.position.y - seatY) * k;
        // Normals scale inversely to positions: a taller shape has steeper sides, so y is divided
        // by k.
        v.normal = normalize(vec3{n.x, n.y / k, n.z});
    }
    return mesh;
}
