#include "tools/datagen/Parts.h"

#include "tools/datagen/Geometry.h"

#include <cmath>

namespace {

vec3 radial(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

// A vertical wall of radius r over [a0, a1] from y0 to y1, facing along sign * radial.
void wall(Mesh& mesh, float r, float a0, float a1, float y0, float y1, float sign, int steps)
{
    uint32_t previousLow = 0, previousHigh = 0;
    for (int i = 0; i <= steps; i++) {
        float a = a0 + (a1 - a0) * float(i) / float(steps);
        vec3 n = radial(a) * sign;
        uint32_t low = mesh.addVertex(radial(a) * r + vec3{0, y0, 0}, n);
        uint32_t high = mesh.addVertex(radial(a) * r + vec3{0, y1, 0}, n);
        if (i > 0) {
            vec3 mid = radial(a - (a1 - a0) * 0.5f / float(steps)) * sign;
            mesh.addQuad(previousLow, low, high, previousHigh, mid);
        }
        previousLow = low;
        previousHigh = high;
    }
}

// A flat annulus sector at height y between the radii, facing up.
void ledge(Mesh& mesh, float inner, float outer, float a0, float a1, float y, int steps)
{
    const vec3 up{0, 1, 0};
    uint32_t previousIn = 0, previousOut = 0;
    for (int i = 0; i <= steps; i++) {
        float a = a0 + (a1 - a0) * float(i) / float(steps);
        uint32_t in = mesh.addVertex(radial(a) * inner + vec3{0, y, 0}, up);
        uint32_t out = mesh.addVertex(radial(a) * outer + vec3{0, y, 0}, up);
        if (i > 0) mesh.addQuad(previousIn, in, out, previousOut, up);
        previousIn = in;
        previousOut = out;
    }
}

// The radial side face of a merlon at angle a, facing along its tangent times sign.
void cheek(Mesh& mesh, float inner, float outer, float a, float y0, float y1, float sign)
{
    vec3 n = vec3{-std::sin(a), 0, std::cos(a)} * sign;
    vec3 d = radial(a);
    uint32_t v0 = mesh.addVertex(d * inner + vec3{0, y0, 0}, n);
    uint32_t v1 = mesh.addVertex(d * outer + vec3{0, y0, 0}, n);
    uint32_t v2 = mesh.addVertex(d * outer + vec3{0, y1, 0}, n);
    uint32_t v3 = mesh.addVertex(d * inner + vec3{0, y1, 0}, n);
    mesh.addQuad(v0, v1, v2, v3, n);
}

} // namespace

Mesh battlement(float inner, float outer, float y0, float y1, float notchDepth, float floorY, int merlons)
{
    Mesh mesh;
    const float period = 2 * kPi / float(merlons);
    const float notch = period * 0.32f;
    const float yNotch = y1 - notchDepth;
    for (int m = 0; m < merlons; m++) {
        float a0 = period * float(m), a1 = a0 + period - notch, a2 = a0 + period;
        wall(mesh, outer, a0, a1, y0, y1, 1, 6);
        wall(mesh, outer, a1, a2, y0, yNotch, 1, 3);
        wall(mesh, inner, a0, a1, floorY, y1, -1, 5);
        wall(mesh, inner, a1, a2, floorY, yNotch, -1, 3);
        ledge(mesh, inner, outer, a0, a1, y1, 6);
        ledge(mesh, inner, outer, a1, a2, yNotch, 3);
        cheek(mesh, inner, outer, a1, yNotch, y1, 1);
        cheek(mesh, inner, outer, a2, yNotch, y1, -1);
    }
    // Floor inside the ring.
    const vec3 up{0, 1, 0};
    uint32_t centre = mesh.addVertex({0, floorY, 0}, up);
    const int steps = 36;
    uint32_t first = 0, previous = 0;
    for (int i = 0; i < steps; i++) {
        uint32_t v = mesh.addVertex(radial(2 * kPi * float(i) / float(steps)) * inner + vec3{0, floorY, 0}, up);
        if (i == 0) first = v;
        else mesh.addTriangle(centre, previous, v, up);
        previous = v;
    }
    mesh.addTriangle(centre, previous, first, up);
    return mesh;
}

Mesh bevelledBox(const vec3& low, const vec3& high, float bevel)
{
    // Every facet of a bevelled box is the convex hull of the corner points whose
    // offsets lie along its normal; we emit it from the sign pattern of the normal.
    Mesh mesh;
    const vec3 centre = (low + high) * 0.5f;
    const vec3 half = (high - low) * 0.5f;
    auto corner = [&](float sx, float sy, float sz, int axisIn) {
        // Point on the box surface near corner (sx, sy, sz), pulled in by bevel on
        // every axis except axisIn.
        vec3 p{sx * half.x, sy * half.y, sz * half.z};
        if (axisIn != 0) p.x -= sx * bevel;
        if (axisIn != 1) p.y -= sy * bevel;
        if (axisIn != 2) p.z -= sz * bevel;
        return centre + p;
    };
    auto emit = [&](std::vector<vec3> points, const vec3& normal) {
        std::vector<uint32_t> ids;
        for (const vec3& p : points) ids.push_back(mesh.addVertex(p, normal));
        for (size_t i = 1; i + 1 < ids.size(); i++) mesh.addTriangle(ids[0], ids[i], ids[i + 1], normal);
    };
    const float s[2] = {-1, 1};
    for (int axis = 0; axis < 3; axis++)
        for (float sign : s) {
            // Main face: four points, each kept on the face (axisIn = axis).
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<vec3> quad;
            const float order[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& o : order) {
                float c[3];
                c[axis] = sign;
                c[u] = o[0];
                c[v] = o[1];
                quad.push_back(corner(c[0], c[1], c[2], axis));
            }
            vec3 n{0, 0, 0};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            emit(quad, n);
        }
    // Edge strips: between the faces of axes a and b at signs sa, sb.
    for (int a = 0; a < 3; a++)
        for (int b = a + 1; b < 3; b++) {
            int w = 3 - a - b;
            for (float sa : s)
                for (float sb : s) {
                    std::vector<vec3> quad;
                    for (float sw : s) {
                        float c[3];
                        c[a] = sa;
                        c[b] = sb;
                        c[w] = sw;
                        quad.push_back(corner(c[0], c[1], c[2], a));
                        quad.push_back(corner(c[0], c[1], c[2], b));
                    }
                    std::swap(quad[2], quad[3]);
                    vec3 n{0, 0, 0};
                    (a == 0 ? n.x : a == 1 ? n.y : n.z) = sa;
                    (b == 0 ? n.x : b == 1 ? n.y : n.z) = sb;
                    emit(quad, normalize(n));
                }
        }
    // Corner triangles.
    for (float sx : s)
        for (float sy : s)
            for (float sz : s)
                emit({corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2)},
                     normalize(vec3{sx, sy, sz}));
    return mesh;
}
