#include "tools/datagen/Parts.h"

#include "tools/datagen/Geometry.h"

#include <cmath>
#include <vector>

namespace {

vec3 radial(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

// A quad of four new vertices with their own normals, facing along outward.
void face(Mesh& mesh, const vec3 (&p)[4], const vec3 (&n)[4], const vec3& outward)
{
    uint32_t v[4];
    for (int i = 0; i < 4; i++) v[i] = mesh.addVertex(p[i], n[i]);
    mesh.addQuad(v[0], v[1], v[2], v[3], outward);
}

// A flat disc of the given points around the axis at their height, facing along facing.
void disc(Mesh& mesh, const std::vector<vec3>& rim, const vec3& facing)
{
    uint32_t centre = mesh.addVertex({0, rim[0].y, 0}, facing);
    std::vector<uint32_t> ids;
    for (const vec3& p : rim) ids.push_back(mesh.addVertex(p, facing));
    for (size_t i = 0; i < ids.size(); i++) mesh.addTriangle(centre, ids[i], ids[(i + 1) % ids.size()], facing);
}

} // namespace

Mesh battlement(float inner, float outer, float y0, float y1, float notchDepth, float floorY, int merlons)
{
    // Columns around the ring, each a merlon's or a notch's; every face takes its corners
    // from the same angles so neighbouring faces meet exactly.
    const int merlonSteps = 4, notchSteps = 2;
    const float period = 2 * PI / float(merlons), notch = period * 0.32f, yNotch = y1 - notchDepth;
    std::vector<float> angles;
    std::vector<bool> raised;
    for (int m = 0; m < merlons; m++) {
        float a0 = period * float(m), a1 = a0 + period - notch;
        for (int i = 0; i < merlonSteps; i++, raised.push_back(true))
            angles.push_back(a0 + (a1 - a0) * float(i) / float(merlonSteps));
        for (int i = 0; i < notchSteps; i++, raised.push_back(false))
            angles.push_back(a1 + notch * float(i) / float(notchSteps));
    }
    const size_t columns = angles.size();
    auto at = [&](size_t k, float r, float y) { return radial(angles[k % columns]) * r + vec3{0, y, 0}; };
    const vec3 up{0, 1, 0};
    Mesh mesh;
    std::vector<vec3> floorRim, bottomRim;
    for (size_t k = 0; k < columns; k++) {
        const size_t next = k + 1;
        const vec3 n0 = radial(angles[k]), n1 = radial(angles[next % columns]);
        const vec3 mid = normalize(n0 + n1);
        const float top = raised[k] ? y1 : yNotch;
        // Outer and inner walls in two bands, split at the notch floor where the cheeks start.
        const float outerBands[3] = {y0, yNotch, y1}, innerBands[3] = {floorY, yNotch, y1};
        for (int band = 0; band < (raised[k] ? 2 : 1); band++) {
            float lo = outerBands[band], hi = outerBands[band + 1];
            face(mesh, {at(k, outer, lo), at(next, outer, lo), at(next, outer, hi), at(k, outer, hi)}, {n0, n1, n1, n0},
                 mid);
            lo = innerBands[band], hi = innerBands[band + 1];
            face(mesh, {at(k, inner, lo), at(next, inner, lo), at(next, inner, hi), at(k, inner, hi)},
                 {n0 * -1, n1 * -1, n1 * -1, n0 * -1}, mid * -1);
        }
        face(mesh, {at(k, inner, top), at(next, inner, top), at(next, outer, top), at(k, outer, top)}, {up, up, up, up},
             up);
        // A cheek where a merlon meets a notch, facing the notch.
        if (raised[k] != raised[next % columns]) {
            vec3 n = vec3{-std::sin(angles[next % columns]), 0, std::cos(angles[next % columns])} * (raised[k] ? 1 : -1);
            face(mesh, {at(next, inner, yNotch), at(next, outer, yNotch), at(next, outer, y1), at(next, inner, y1)},
                 {n, n, n, n}, n);
        }
        floorRim.push_back(at(k, inner, floorY));
        bottomRim.push_back(at(k, outer, y0));
    }
    // The floor inside the ring and the underside close the wall into one solid.
    disc(mesh, floorRim, up);
    disc(mesh, bottomRim, up * -1);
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
