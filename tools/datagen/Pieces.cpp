/*
 * Turns 2D profiles into solid piece meshes and lists the pieces with their sizes in one table. A
 * builder reads its height and foot radius from that table, draws a profile upwards from
 * turnedBase and spins it with lathe. Details that are not round, such as the mitre, the
 * battlement and the cross, are made separately and appended with their lower ends sunk into the
 * turned part. coarseCopy works afterwards on a finished mesh.
 */
#include "tools/datagen/Pieces.h"

#include "tools/datagen/Field.h"
#include "tools/datagen/Geometry.h"
#include "tools/datagen/Lathe.h"
#include "tools/datagen/Parts.h"
#include "tools/datagen/Simplify.h"
#include "tools/datagen/Staunton.h"

#include <cmath>

const PieceModel kPieceModels[6] = {
    {"Pawn", 33.99f, 14.0f, buildPawn},     {"Knight", 53.05f, 16.5f, buildKnight},
    {"Bishop", 57.58f, 16.0f, buildBishop}, {"Rook", 41.99f, 16.5f, buildRook},
    {"Queen", 69.1f, 17.5f, buildQueen},    {"King", 79.24f, 18.5f, buildKing},
};

Mesh coarseCopy(const Mesh& piece)
{
    Mesh coarse = piece;
    // Welding comes first because the simplifier finds neighbours by vertex index. Along an
    // unjoined crease an edge has only one face, and collapsible would refuse it.
    coarse.weld();
    simplifyWithin(coarse, 0, kCoarseDistance);
    // Collapses move positions only, so the old normals no longer fit the surface.
    coarse.smoothNormals();
    return coarse;
}

namespace {

// Indices into kPieceModels, so the order must match its rows.
enum { PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING };

// The bishop's mitre with its slanted slit into the front (+z) half, and the ball on top.
float mitre(const vec3& p)
{
    float d = ellipsoidDistance(p, {0, 43.6f, 0}, {8.2f, 9.8f, 8.2f});
    d = smoothUnion(d, capsuleDistance(p, {0, 45.5f, 0}, {0, 53.4f, 0}, 5.6f, 1.2f), 3.0f);
    d = smoothUnion(d, capsuleDistance(p, {0, 33.0f, 0}, {0, 37.0f, 0}, 4.2f, 4.4f), 1.5f);
    d = smoothUnion(d, sphereDistance(p, {0, kPieceModels[BISHOP].height - 2.4f, 0}, 2.4f), 0.8f);
    const vec3 normal = normalize(vec3{std::sin(0.9f), std::cos(0.9f), 0});
    // A slab 1.1 thick through (0, 46, 0), negative inside, its normal tilted 0.9 radians from the
    // y axis towards x.
    float slit = std::fabs(dot(p - vec3{0, 46.0f, 0}, normal)) - 0.55f;
    // The larger of two distances is their intersection: the slab is kept only where z > -1.5,
    // slightly past the axis, and the back stays whole.
    slit = std::fmax(slit, -(p.z + 1.5f));
    d = smoothSubtract(d, slit, 0.5f);
    // Cut flat where it sits in the collar.
    return smoothSubtract(d, p.y - 32.6f, 0.6f);
}

} // namespace

Mesh buildPawn()
{
    const float H = kPieceModels[PAWN].height;
    Profile p = turnedBase(kPieceModels[PAWN].baseRadius);
    p.curveTo(7.6f, 9.4f, 5.0f, 13.5f, 4.4f, 19.0f, 5).crease();
    collar(p, 8.4f, 2.2f, 4.0f);
    // The collar ends at radius 4, height 21.4. The ball's centre is 33.99 - 6.3 = 27.69, so it
    // meets that radius at about 22.8, leaving a short neck.
    ball(p, 6.3f, H, 6);
    return lathe(p, kTurnSegments);
}

Mesh buildBishop()
{
    const float H = kPieceModels[BISHOP].height;
    Profile p = turnedBase(kPieceModels[BISHOP].baseRadius);
    p.curveTo(8.6f, 10.8f, 5.4f, 18.0f, 4.9f, 30.5f, 5).crease();
    collar(p, 8.8f, 2.3f, 7.0f);
    collar(p, 7.2f, 1.5f, 4.0f);
    Mesh mesh = lathe(p, kTurnSegments);
    // The box starts at 32, under the mitre's flat end at 32.6, so the surface closes inside it.
    // The collars finish at 34.7 and hide that end.
    mesh.append(carve(mitre, {-11, 32, -11}, {11, H + 1.5f, 11}, 0.4f, 1200, 36.0f, H));
    return mesh;
}

Mesh buildRook()
{
    const float H = kPieceModels[ROOK].height;
    Profile p = turnedBase(kPieceModels[ROOK].baseRadius);
    p.curveTo(10.4f, 10.6f, 9.2f, 14.0f, 9.0f, 20.0f, 4);
    p.curveTo(8.9f, 24.0f, 9.4f, 26.5f, 10.4f, 27.6f, 3).crease();
    collar(p, 12.6f, 2.6f, 10.6f);
    Mesh mesh = lathe(p, kTurnSegments);
    mesh.append(battlement(8.2f, 11.3f, p.last().y - 0.8f, H, 4.4f, H - 5.6f, 6));
    return mesh;
}

Mesh buildQueen()
{
    const float H = kPieceModels[QUEEN].height;
    Profile p = turnedBase(kPieceModels[QUEEN].baseRadius);
    p.curveTo(9.5f, 11.8f, 6.3f, 22.0f, 5.5f, 40.0f, 5).crease();
    collar(p, 10.4f, 2.4f, 8.4f);
    collar(p, 8.6f, 1.5f, 4.6f);
    Mesh mesh = lathe(p, kTurnSegments);
    // The second collar ends at 44.3, so the crown starts at 43.8, inside it.
    Profile crown = hiddenStart(p.last().y - 0.5f, 5.2f);
    crown.curveTo(6.6f, 46.5f, 9.0f, 52.5f, 10.7f, 58.0f, 5);
    crown.arcTo(10.1f, 58.3f, PI, 3);
    crown.lineTo(8.9f, 55.8f, 1);
    crown.curveTo(6.4f, 55.2f, 4.2f, 58.0f, 3.0f, 61.0f, 3).crease().lineTo(0, 61.0f);
    Profile top = hiddenStart(60.5f, 3.0f);
    ball(top, 3.7f, H, 7);
    mesh.append(lathe(top, kTurnSegments));
    // Eight points raised around the crown's rim.
    LatheWarp points = [=](size_t run, size_t, float angle, const vec3& position) {
        if (run != 1) return position; // the crown's outside, lip and inside
        // 1 at each multiple of 45 degrees and 0 halfway between; the power narrows the points.
        // The 40 segments used below give five to a point, so the eight come out alike.
        float tip = std::pow(0.5f + 0.5f * std::cos(8 * angle), 2.5f);
        vec3 moved = position;
        // Height alone would also lift the inside, which climbs back to 61 near the axis. The
        // radius factor is 0 within 6.5 and prevents that.
        float rim = smoothstep(52.0f, 58.2f, position.y) * smoothstep(6.5f, 8.5f, std::hypot(position.x, position.z));
        moved.y += 4.6f * tip * rim;
        return moved;
    };
    mesh.append(lathe(crown, 40, points));
    return mesh;
}

Mesh buildKing()
{
    const float H = kPieceModels[KING].height;
    Profile p = turnedBase(kPieceModels[KING].baseRadius);
    p.curveTo(10.0f, 12.5f, 6.7f, 25.0f, 6.0f, 45.5f, 5).crease();
    collar(p, 11.2f, 2.6f, 9.2f);
    collar(p, 9.4f, 1.6f, 5.6f);
    p.curveTo(7.0f, 52.5f, 9.6f, 58.0f, 10.9f, 62.0f, 5).crease();
    collar(p, 11.5f, 1.8f, 9.9f);
    p.curveTo(9.2f, 66.3f, 5.5f, 67.6f, 2.6f, 67.9f, 4).crease();
    p.curveTo(3.4f, 68.3f, 3.4f, 69.9f, 2.2f, 70.2f, 3).crease();
    p.lineTo(0, 70.2f);
    Mesh mesh = lathe(p, kTurnSegments);
    // The cross, its arms along z.
    const float half = 1.75f, bevel = 0.45f;
    // Starts 0.6 below the turned top at 70.2 so that the post is rooted in it.
    mesh.append(bevelledBox({-half, 69.6f, -half}, {half, H, half}, bevel));
    mesh.append(bevelledBox({-half, 73.4f, -5.6f}, {half, 76.8f, 5.6f}, bevel));
    return mesh;
}
