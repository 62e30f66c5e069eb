/*
 * Records an outline as runs of points, then sweeps it around the y axis into a mesh. Each profile
 * call continues from last(), so calls are chained in the order the outline is traced. Normals lie
 * to the right of the direction of travel, so the outer side has to be traced upwards to face
 * outwards. The sweep makes one ring of vertices per profile point and joins neighbouring rings
 * only within a run; both lathe forms share it.
 */
#include "tools/datagen/Lathe.h"

#include "tools/datagen/Geometry.h"

#include <cmath>

Profile::Profile(float r, float y) { parts.push_back({{r, y}}); }

ProfilePoint Profile::last() const { return parts.back().back(); }

Profile& Profile::crease()
{
    // Repeating the point gives two rings at one position, each with its own run's normal, which
    // keeps the edge sharp.
    parts.push_back({last()});
    return *this;
}

Profile& Profile::lineTo(float r, float y, int steps)
{
    ProfilePoint p = last();
    // Starts at 1 because the current point is already in the run: from r 4 to r 8 in 2 steps this
    // adds 6 and 8.
    for (int i = 1; i <= steps; i++) {
        float t = float(i) / float(steps);
        parts.back().push_back({p.r + (r - p.r) * t, p.y + (y - p.y) * t});
    }
    return *this;
}

Profile& Profile::curveTo(float r1, float y1, float r2, float y2, float r, float y, int steps)
{
    ProfilePoint p = last();
    for (int i = 1; i <= steps; i++) {
        float t = float(i) / float(steps), s = 1 - t;
        float a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        parts.back().push_back({a * p.r + b * r1 + c * r2 + d * r, a * p.y + b * y1 + c * y2 + d * y});
    }
    return *this;
}

Profile& Profile::arcTo(float cr, float cy, float a1, int steps)
{
    ProfilePoint p = last();
    // Taking the radius from the current point lets the arc start there without a gap. The angle
    // goes straight from a0 to a1 without wrapping, so a1 below a0 turns the other way.
    float radius = std::hypot(p.r - cr, p.y - cy);
    float a0 = std::atan2(p.y - cy, p.r - cr);
    for (int i = 1; i <= steps; i++) {
        float a = a0 + (a1 - a0) * float(i) / float(steps);
        parts.back().push_back({cr + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return *this;
}

namespace {

// Outward normal of the profile at point i of a run, in (r, y).
ProfilePoint runNormal(const std::vector<ProfilePoint>& run, size_t i)
{
    // Uses the neighbours on both sides, or just one at an end of the run. Going from (5, 0) to
    // (5, 2) gives dr 0 and dy 2, so the normal is (1, 0).
    const ProfilePoint& a = run[i > 0 ? i - 1 : i];
    const ProfilePoint& b = run[i + 1 < run.size() ? i + 1 : i];
    float dr = b.r - a.r, dy = b.y - a.y;
    float l = std::hypot(dr, dy);
    // A run of one point, as crease() leaves until something is added, has no direction.
    if (l == 0) return {0, 1};
    return {dy / l, -dr / l};
}

// Closes an open end ring with a flat fan facing along facing, its own flat normals.
void cap(Mesh& mesh, const std::vector<uint32_t>& ring, const vec3& facing)
{
    vec3 centre{0, 0, 0};
    for (uint32_t v : ring) centre += mesh.vertices[v].position * (1 / float(ring.size()));
    uint32_t middle = mesh.addVertex(centre, facing);
    std::vector<uint32_t> rim;
    // The rim gets its own vertices, so the wall keeps its normals along the shared edge.
    for (uint32_t v : ring) rim.push_back(mesh.addVertex(mesh.vertices[v].position, facing));
    for (size_t s = 0; s < rim.size(); s++) mesh.addTriangle(middle, rim[s], rim[(s + 1) % rim.size()], facing);
}

Mesh revolve(const Profile& profile, int segments, const LatheWarp* warp)
{
    Mesh mesh;
    std::vector<uint32_t> firstRing, lastRing;
    for (size_t ri = 0; ri < profile.runs().size(); ri++) {
        const std::vector<ProfilePoint>& run = profile.runs()[ri];
        std::vector<uint32_t> previous;
        for (size_t i = 0; i < run.size(); i++) {
            ProfilePoint n = runNormal(run, i);
            std::vector<uint32_t> ring;
            for (int s = 0; s < segments; s++) {
                if (run[i].r == 0 && s > 0) {
                    ring.push_back(ring[0]); // one vertex on the axis
                    continue;
                }
                float angle = 2 * PI * float(s) / float(segments);
                float c = std::cos(angle), sn = std::sin(angle);
                vec3 p{run[i].r * c, run[i].y, run[i].r * sn};
                // The two rings at a crease reach the warp with different run and point numbers;
                // it must move them alike or the surface opens there.
                if (warp) p = (*warp)(ri, i, angle, p);
                ring.push_back(mesh.addVertex(p, {n.r * c, n.y, n.r * sn}));
            }
            // The first ring of a run has nothing to join to.
            if (!previous.empty()) {
                for (int s = 0; s < segments; s++) {
                    int t = (s + 1) % segments;
                    // Half a step on is the middle of the segment, where the summed normals of
                    // both rings tell which way the face looks.
                    float angle = 2 * PI * (float(s) + 0.5f) / float(segments);
                    ProfilePoint m = runNormal(run, i);
                    ProfilePoint mp = runNormal(run, i - 1);
                    vec3 out{(m.r + mp.r) * std::cos(angle), m.y + mp.y, (m.r + mp.r) * std::sin(angle)};
                    if (run[i - 1].r == 0)
                        mesh.addTriangle(previous[s], ring[s], ring[t], out);
                    else if (run[i].r == 0)
                        mesh.addTriangle(previous[s], previous[t], ring[s], out);
                    else
                        mesh.addQuad(previous[s], previous[t], ring[t], ring[s], out);
                }
            }
            previous = ring;
            if (ri == 0 && i == 0) firstRing = ring;
            lastRing = ring;
        }
    }
    // Done before the caps are added, so these keep exactly the normal they are given.
    if (warp) mesh.smoothNormals();
    // Ends off the axis are closed flat, so every turned part is a closed surface.
    if (profile.runs().front().front().r != 0) cap(mesh, firstRing, {0, -1, 0});
    if (profile.last().r != 0) cap(mesh, lastRing, {0, 1, 0});
    return mesh;
}

} // namespace

Mesh lathe(const Profile& profile, int segments) { return revolve(profile, segments, nullptr); }

Mesh lathe(const Profile& profile, int segments, const LatheWarp& warp)
{
    return revolve(profile, segments, &warp);
}
