#include "tools/datagen/Pieces.h"

#include "tools/datagen/Field.h"
#include "tools/datagen/Geometry.h"
#include "tools/datagen/Staunton.h"

#include <cmath>

namespace {

const float kSeat = 13.5f; // top of the turned base

// Scales z before measuring, for parts narrower from side to side than they are deep.
vec3 squash(const vec3& p, float z) { return {p.x, p.y, p.z / z}; }

// The horse's head and neck, looking along -x, z across.
float horse(const vec3& p)
{
    vec3 n = squash(p, 0.74f);
    float d = capsuleDistance(n, {4.0f, 12.0f, 0}, {0.0f, 39.0f, 0}, 8.6f, 5.6f);
    d = smoothUnion(d, ellipsoidDistance(p, {-1.5f, 20.0f, 0}, {6.6f, 8.0f, 6.4f}), 4.0f);
    // Skull to nose, with the round jowl behind the jaw.
    vec3 h = squash(p, 0.82f);
    d = smoothUnion(d, capsuleDistance(h, {-1.5f, 42.5f, 0}, {-13.5f, 31.5f, 0}, 5.4f, 4.2f), 2.5f);
    d = smoothUnion(d, ellipsoidDistance(p, {-3.5f, 36.0f, 0}, {5.6f, 6.2f, 5.0f}), 2.0f);
    d = smoothUnion(d, ellipsoidDistance(p, {-14.6f, 30.6f, 0}, {4.6f, 4.4f, 3.7f}), 1.5f);
    // Eyes and brows.
    for (float side : {-1.f, 1.f}) {
        d = smoothUnion(d, sphereDistance(p, {-5.8f, 41.6f, side * 3.9f}, 1.6f), 1.0f);
        d = smoothSubtract(d, sphereDistance(p, {-18.6f, 31.4f, side * 2.1f}, 1.3f), 0.6f);
    }
    // Ears, leaning back a little.
    for (float side : {-1.f, 1.f}) {
        vec3 e = p - vec3{0, 0, side * 2.4f};
        e = {e.x, e.y, e.z / 0.7f};
        d = smoothUnion(d, capsuleDistance(e, {1.0f, 45.5f, 0}, {3.0f, 53.4f, 0}, 2.1f, 0.35f), 1.0f);
    }
    // Mouth.
    float mouth = capsuleDistance({p.x, p.y, 0}, {-21.0f, 28.2f, 0}, {-14.8f, 28.9f, 0}, 0.6f, 0.6f);
    d = smoothSubtract(d, mouth, 0.6f);
    // Mane along the back of the neck, in locks.
    vec3 m = squash(p, 0.55f);
    float mane = capsuleDistance(m, {3.0f, 46.5f, 0}, {8.6f, 36.0f, 0}, 2.6f, 3.0f);
    mane = smoothUnion(mane, capsuleDistance(m, {8.6f, 36.0f, 0}, {10.0f, 24.0f, 0}, 3.0f, 3.0f), 1.5f);
    mane = smoothUnion(mane, capsuleDistance(m, {10.0f, 24.0f, 0}, {8.6f, 15.0f, 0}, 3.0f, 2.6f), 1.5f);
    mane += 0.35f * std::sin(p.y * 1.4f + p.x * 0.5f);
    d = smoothUnion(d, mane, 1.5f);
    // Cut flat where it sits in the base.
    return std::fmax(d, kSeat - 0.8f - p.y);
}

} // namespace

Mesh buildKnight()
{
    const float height = kPieceModels[1].height;
    Profile p = turnedBase(kPieceModels[1].baseRadius);
    p.curveTo(11.2f, 10.2f, 11.8f, 11.2f, 12.4f, 11.8f, 2);
    p.arcTo(11.9f, 12.6f, PI / 2, 3).crease();
    p.lineTo(0, kSeat);
    Mesh mesh = lathe(p, kTurnSegments);
    mesh.append(carve(horse, {-24, kSeat - 2, -11}, {17, height + 3, 11}, 0.5f, 2000, kSeat, height));
    return mesh;
}
