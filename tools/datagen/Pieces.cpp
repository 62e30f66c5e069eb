#include "tools/datagen/Pieces.h"

#include "tools/datagen/Geometry.h"
#include "tools/datagen/Lathe.h"
#include "tools/datagen/Parts.h"

#include <cmath>

const PieceModel kPieceModels[6] = {
    {"Pawn", 33.99f, 14.0f, buildPawn},     {"Knight", 53.05f, 16.5f, buildKnight},
    {"Bishop", 57.58f, 16.0f, buildBishop}, {"Rook", 41.99f, 16.5f, buildRook},
    {"Queen", 69.1f, 17.5f, buildQueen},    {"King", 79.24f, 18.5f, buildKing},
};

namespace {

const int kSegments = 32;

// The turned foot shared by every piece, R its widest radius. Ends at (0.74 R, 0.6 R).
Profile turnedBase(float R)
{
    Profile p(0, 0);
    p.lineTo(0.97f * R, 0).crease();
    p.lineTo(0.97f * R, 0.09f * R).crease();
    p.curveTo(1.01f * R, 0.12f * R, 1.02f * R, 0.32f * R, 0.88f * R, 0.35f * R, 5).crease();
    p.curveTo(0.79f * R, 0.37f * R, 0.76f * R, 0.42f * R, 0.79f * R, 0.47f * R, 3).crease();
    p.curveTo(0.84f * R, 0.50f * R, 0.83f * R, 0.58f * R, 0.74f * R, 0.60f * R, 3).crease();
    return p;
}

// A rounded ring: out to radius r at the current height, round its edge of the given
// thickness, back in to rIn on top.
void collar(Profile& p, float r, float thickness, float rIn)
{
    float y = p.last().y;
    float round = thickness * 0.5f;
    p.lineTo(r - round * 0.3f, y).crease();
    p.arcTo(r - round * 0.3f, y + round, kPi / 2, 3).crease();
    p.lineTo(rIn, y + thickness + 0.2f).crease();
}

// Ends the profile with a ball of the given radius whose top is at height top.
void ball(Profile& p, float radius, float top, int steps = 9)
{
    float centre = top - radius;
    float r = p.last().r;
    float y = centre - std::sqrt(radius * radius - r * r);
    p.lineTo(r, y).crease();
    p.arcTo(0, centre, kPi / 2, steps);
}

// A part that starts on the axis at height y, hidden inside the part below it.
Profile hiddenStart(float y, float r)
{
    Profile p(0, y);
    p.lineTo(r, y).crease();
    return p;
}

} // namespace

Mesh buildPawn()
{
    const float H = 33.99f;
    Profile p = turnedBase(14.0f);
    p.curveTo(7.6f, 9.4f, 5.0f, 13.5f, 4.4f, 19.0f, 6).crease();
    collar(p, 8.4f, 2.2f, 4.0f);
    ball(p, 6.3f, H, 8);
    return lathe(p, kSegments);
}

Mesh buildBishop()
{
    const float H = 57.58f;
    Profile p = turnedBase(16.0f);
    p.curveTo(8.6f, 10.8f, 5.4f, 18.0f, 4.9f, 30.5f, 6).crease();
    collar(p, 8.8f, 2.3f, 7.0f);
    collar(p, 7.2f, 1.5f, 4.0f);
    Mesh mesh = lathe(p, kSegments);
    const float mitreStart = p.last().y;
    Profile m = hiddenStart(mitreStart - 0.6f, 4.6f);
    m.curveTo(8.6f, mitreStart + 0.4f, 9.9f, 41.5f, 8.7f, 46.0f, 6);
    m.curveTo(7.7f, 49.6f, 4.2f, 52.6f, 1.7f, 53.4f, 5).crease();
    ball(m, 2.4f, H, 7);
    // The slit: a slanted cut into the front (+z) half of the mitre.
    const vec3 origin{0, 45.0f, 0};
    const vec3 normal = normalize(vec3{std::sin(0.85f), std::cos(0.85f), 0});
    const float halfWidth = 0.95f, depth = 3.0f;
    LatheWarp slit = [=](size_t, size_t, float, const vec3& position) {
        if (position.y < mitreStart + 2 || position.y > 53) return position;
        float t = dot(position - origin, normal) / halfWidth;
        if (std::fabs(t) >= 1) return position;
        float side = smoothstep(-3.0f, 1.0f, position.z);
        float cut = depth * side * (1 - t * t) * (1 - t * t);
        float r = std::hypot(position.x, position.z);
        float k = r > cut + 0.5f ? (r - cut) / r : 0.5f / r;
        return vec3{position.x * k, position.y, position.z * k};
    };
    mesh.append(lathe(m, 44, slit));
    return mesh;
}

Mesh buildRook()
{
    const float H = 41.99f;
    Profile p = turnedBase(16.5f);
    p.curveTo(10.4f, 10.6f, 9.2f, 14.0f, 9.0f, 20.0f, 5);
    p.curveTo(8.9f, 24.0f, 9.4f, 26.5f, 10.4f, 27.6f, 4).crease();
    collar(p, 12.6f, 2.6f, 10.6f);
    Mesh mesh = lathe(p, kSegments);
    mesh.append(battlement(8.2f, 11.3f, p.last().y - 0.8f, H, 4.4f, H - 5.6f, 6));
    return mesh;
}

Mesh buildQueen()
{
    const float H = 69.1f;
    Profile p = turnedBase(17.5f);
    p.curveTo(9.5f, 11.8f, 6.3f, 22.0f, 5.5f, 40.0f, 6).crease();
    collar(p, 10.4f, 2.4f, 8.4f);
    collar(p, 8.6f, 1.5f, 4.6f);
    Mesh mesh = lathe(p, kSegments);
    Profile crown = hiddenStart(p.last().y - 0.5f, 5.2f);
    crown.curveTo(6.6f, 46.5f, 9.0f, 52.5f, 10.7f, 58.0f, 6);
    crown.arcTo(10.1f, 58.3f, kPi, 3);
    crown.lineTo(8.9f, 55.8f, 1);
    crown.curveTo(6.4f, 55.2f, 4.2f, 58.0f, 3.0f, 61.0f, 3).crease().lineTo(0, 61.0f);
    Profile top = hiddenStart(60.5f, 3.0f);
    ball(top, 3.7f, H);
    mesh.append(lathe(top, kSegments));
    // Eight points raised around the crown's rim.
    LatheWarp points = [=](size_t run, size_t, float angle, const vec3& position) {
        if (run != 1) return position;
        float tip = std::pow(0.5f + 0.5f * std::cos(8 * angle), 2.5f);
        vec3 moved = position;
        float rim = smoothstep(52.0f, 58.2f, position.y) * smoothstep(6.5f, 8.5f, std::hypot(position.x, position.z));
        moved.y += 4.6f * tip * rim;
        return moved;
    };
    mesh.append(lathe(crown, 48, points));
    return mesh;
}

Mesh buildKing()
{
    const float H = 79.24f;
    Profile p = turnedBase(18.5f);
    p.curveTo(10.0f, 12.5f, 6.7f, 25.0f, 6.0f, 45.5f, 6).crease();
    collar(p, 11.2f, 2.6f, 9.2f);
    collar(p, 9.4f, 1.6f, 5.6f);
    p.curveTo(7.0f, 52.5f, 9.6f, 58.0f, 10.9f, 62.0f, 6).crease();
    collar(p, 11.5f, 1.8f, 9.9f);
    p.curveTo(9.2f, 66.3f, 5.5f, 67.6f, 2.6f, 67.9f, 4).crease();
    p.curveTo(3.4f, 68.3f, 3.4f, 69.9f, 2.2f, 70.2f, 3).crease();
    p.lineTo(0, 70.2f);
    Mesh mesh = lathe(p, kSegments);
    // The cross, its arms along z.
    const float half = 1.75f, bevel = 0.45f;
    mesh.append(bevelledBox({-half, 69.6f, -half}, {half, H, half}, bevel));
    mesh.append(bevelledBox({-half, 73.4f, -5.6f}, {half, 76.8f, 5.6f}, bevel));
    return mesh;
}
