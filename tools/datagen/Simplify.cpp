/*
 * Shrinks a triangle mesh in place by repeatedly merging the two ends of the cheapest edge. The
 * constructor gives each vertex the summed planes of its faces and queues the edges with their
 * best merge points. run then pops candidates, drops outdated ones, tests the rest with
 * collapsible and applies them with collapse, which queues the changed edges again. The index list
 * is stale until compact rewrites it at the end of run, so a Simplifier serves for one run.
 */
#include "tools/datagen/Simplify.h"

#include "tools/datagen/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

namespace {

// Symmetric 4x4 quadric: a00 a01 a02 a03 a11 a12 a13 a22 a23 a33.
struct Quadric {
    double q[10] = {};

    // Adds w times the squared distance to the plane ax + by + cz + d = 0, for a unit normal. The
    // plane y = 2 with w = 1 sets q[4] = 1, q[6] = -2 and q[9] = 4; at y = 5 error gives 25 - 20 +
    // 4 = 9, which is 3 squared.
    void addPlane(double a, double b, double c, double d, double w)
    {
        const double p[4] = {a, b, c, d};
        int n = 0;
        for (int i = 0; i < 4; i++)
            for (int j = i; j < 4; j++) q[n++] += w * p[i] * p[j];
    }
    void add(const Quadric& o)
    {
        for (int i = 0; i < 10; i++) q[i] += o.q[i];
    }
    double error(const vec3& v) const
    {
        double x = v.x, y = v.y, z = v.z;
        // Entries off the diagonal are stored once but occur twice in the full matrix, hence the
        // factors of 2.
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y +
               2 * q[5] * y * z + 2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
    // The point of least error, if the system is well conditioned.
    bool optimum(vec3& out) const
    {
        // Sets the gradient of error to zero and solves the 3x3 system by Cramer's rule.
        double a = q[0], b = q[1], c = q[2], d = q[4], e = q[5], f = q[7];
        double det = a * (d * f - e * e) - b * (b * f - e * c) + c * (b * e - d * c);
        // On flat ground or along a straight crease many points tie, the determinant is about zero
        // and there is no single answer.
        if (std::fabs(det) < 1e-9) return false;
        double r0 = -q[3], r1 = -q[6], r2 = -q[8];
        double x = (r0 * (d * f - e * e) - b * (r1 * f - e * r2) + c * (r1 * e - d * r2)) / det;
        double y = (a * (r1 * f - e * r2) - r0 * (b * f - e * c) + c * (b * r2 - r1 * c)) / det;
        double z = (a * (d * r2 - r1 * e) - b * (b * r2 - r1 * c) + r0 * (b * e - d * c)) / det;
        out = {float(x), float(y), float(z)};
        return true;
    }
};

struct Candidate {
    double cost;
    uint32_t a, b;
    // The stamps of both vertices when the candidate was queued; a later mismatch means its cost
    // and position are out of date.
    uint32_t stampA, stampB;
    vec3 position;
    // Reversed, because priority_queue keeps the largest element on top and the cheapest is wanted
    // there.
    bool operator<(const Candidate& o) const { return cost > o.cost; }
};

class Simplifier {
public:
    // unitWeights: each face's plane counts once, else by its area.
    Simplifier(Mesh& mesh, bool unitWeights) : mesh(mesh)
    {
        size_t n = mesh.vertices.size();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            faces.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        alive.assign(faces.size(), true);
        removed.assign(n, false);
        stamp.assign(n, 0);
        quadric.resize(n);
        vertexFaces.resize(n);
        for (uint32_t f = 0; f < faces.size(); f++) {
            vec3 nrm = cross(pos(faces[f][1]) - pos(faces[f][0]), pos(faces[f][2]) - pos(faces[f][0]));
            float area = length(nrm);
            // A face without area has no normal and adds no plane, but it still counts in the
            // adjacency below.
            if (area > 0) {
                vec3 u = nrm * (1 / area);
                Quadric k;
                k.addPlane(u.x, u.y, u.z, -dot(u, pos(faces[f][0])), unitWeights ? 1 : area);
                for (uint32_t v : faces[f]) quadric[v].add(k);
            }
            for (uint32_t v : faces[f]) vertexFaces[v].push_back(f);
        }
        for (uint32_t f = 0; f < faces.size(); f++)
            for (int e = 0; e < 3; e++) {
                uint32_t a = faces[f][e], b = faces[f][(e + 1) % 3];
                // In a closed, consistently wound mesh the two faces of an edge run along it in
                // opposite directions, so this test queues it once.
                if (a < b) push(a, b);
            }
        aliveCount = faces.size();
    }

    // Stops at target faces or before a collapse that costs more than maxCost.
    void run(size_t target, double maxCost)
    {
        // A collapse takes away two faces, so the count can end below the target: 100 faces with a
        // target of 99 end at 98.
        while (aliveCount > target && !heap.empty()) {
            Candidate c = heap.top();
            // The top is the cheapest candidate, so the others in the heap would exceed the limit
            // too.
            if (c.cost > maxCost) break;
            heap.pop();
            if (removed[c.a] || removed[c.b] || stamp[c.a] != c.stampA || stamp[c.b] != c.stampB) continue;
            // A refused edge is dropped; it returns only if a later collapse at one of its ends
            // queues it again.
            if (!collapsible(c.a, c.b, c.position)) continue;
            collapse(c.a, c.b, c.position);
        }
        compact();
    }

private:
    const vec3& pos(uint32_t v) const { return mesh.vertices[v].position; }

    void push(uint32_t a, uint32_t b)
    {
        Quadric q = quadric[a];
        q.add(quadric[b]);
        vec3 mid = (pos(a) + pos(b)) * 0.5f;
        vec3 best = mid;
        vec3 opt;
        // Nearly parallel planes can put the optimum far away, so it is used only when closer to
        // the midpoint than the edge is long.
        if (q.optimum(opt) && length(opt - mid) < length(pos(a) - pos(b))) best = opt;
        double cost = q.error(best);
        for (const vec3& p : {pos(a), pos(b), mid})
            if (q.error(p) < cost) {
                cost = q.error(p);
                best = p;
            }
        // Rounding can push a tiny error below zero, hence the clamp.
        heap.push({std::max(cost, 0.0), a, b, stamp[a], stamp[b], best});
    }

    std::vector<uint32_t> neighbours(uint32_t v) const
    {
        std::vector<uint32_t> out;
        for (uint32_t f : vertexFaces[v])
            for (uint32_t w : faces[f])
                if (w != v) out.push_back(w);
        // Sorted and without duplicates, as set_intersection in collapsible needs.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    bool collapsible(uint32_t a, uint32_t b, const vec3& target) const
    {
        std::vector<uint32_t> na = neighbours(a), nb = neighbours(b), common;
        std::set_intersection(na.begin(), na.end(), nb.begin(), nb.end(), std::back_inserter(common));
        // On a closed surface the ends of an edge share just the two opposite corners of its
        // faces. A third shared neighbour would leave faces folded onto each other, and an open
        // edge shares only one.
        if (common.size() != 2) return false; // would pinch the surface
        for (uint32_t v : {a, b})
            for (uint32_t f : vertexFaces[v]) {
                const auto& t = faces[f];
                // Faces holding both ends vanish in the collapse, so their shape does not matter.
                if ((t[0] == a || t[1] == a || t[2] == a) && (t[0] == b || t[1] == b || t[2] == b)) continue;
                vec3 p[3], q[3];
                for (int i = 0; i < 3; i++) {
                    p[i] = pos(t[i]);
                    q[i] = t[i] == v ? target : p[i];
                }
                vec3 before = cross(p[1] - p[0], p[2] - p[0]);
                vec3 after = cross(q[1] - q[0], q[2] - q[0]);
                float la = length(after);
                // Refuses a face that would shrink to nothing or whose normal would turn by more
                // than about 72 degrees, whose cosine is 0.3.
                if (la < 1e-6f || dot(before, after) < 0.3f * length(before) * la) return false;
                // Refuse slivers.
                float perimeter = length(q[1] - q[0]) + length(q[2] - q[1]) + length(q[0] - q[2]);
                // la is twice the area. A right triangle with legs 1 and 0.1 passes (0.1 against
                // 0.089); with legs 1 and 0.05 it fails (0.05 against 0.084).
                if (la < 0.02f * perimeter * perimeter) return false;
            }
        return true;
    }

    void collapse(uint32_t a, uint32_t b, const vec3& target)
    {
        mesh.vertices[a].position = target;
        // The survivor now answers for the planes of both vertices, so error keeps adding up over
        // successive collapses.
        quadric[a].add(quadric[b]);
        for (uint32_t f : vertexFaces[b]) {
            auto& t = faces[f];
            if (t[0] == a || t[1] == a || t[2] == a) {
                alive[f] = false;
                aliveCount--;
                for (uint32_t w : t)
                    if (w != b) {
                        auto& list = vertexFaces[w];
                        list.erase(std::remove(list.begin(), list.end(), f), list.end());
                    }
            } else {
                for (uint32_t& w : t)
                    if (w == b) w = a;
                vertexFaces[a].push_back(f);
            }
        }
        vertexFaces[b].clear();
        removed[b] = true;
        // Must come before the pushes below, which record the new stamp; older candidates of a
        // then fail the test in run.
        stamp[a]++;
        for (uint32_t n : neighbours(a)) push(std::min(a, n), std::max(a, n));
    }

    void compact()
    {
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> remap(mesh.vertices.size(), 0);
        for (size_t v = 0; v < mesh.vertices.size(); v++)
            if (!removed[v] && !vertexFaces[v].empty()) {
                remap[v] = uint32_t(vertices.size());
                vertices.push_back(mesh.vertices[v]);
            }
        mesh.indices.clear();
        for (size_t f = 0; f < faces.size(); f++)
            if (alive[f])
                for (uint32_t v : faces[f]) mesh.indices.push_back(remap[v]);
        mesh.vertices = vertices;
    }

    Mesh& mesh;
    std::vector<std::array<uint32_t, 3>> faces;
    std::vector<bool> alive, removed;
    std::vector<uint32_t> stamp;
    std::vector<Quadric> quadric;
    // Living faces around each vertex; neighbours and collapsible rely on dead ones being taken
    // out at once.
    std::vector<std::vector<uint32_t>> vertexFaces;
    std::priority_queue<Candidate> heap;
    size_t aliveCount = 0;
};

} // namespace

void simplify(Mesh& mesh, size_t targetTriangles)
{
    // An infinite cost limit leaves the triangle count and the shape tests to decide.
    Simplifier(mesh, false).run(targetTriangles, HUGE_VAL);
}

// The limit is stricter than the distance suggests. For 0.6 it is 0.36, so a point 0.5 from one
// plane and 0.4 from another costs 0.41 and is refused, though each distance alone would pass.
void simplifyWithin(Mesh& mesh, size_t targetTriangles, float maxDistance)
{
    // With unit weights the cost is a sum of squared plane distances, so it
    // bounds each of them.
    Simplifier(mesh, true).run(targetTriangles, double(maxDistance) * maxDistance);
}
