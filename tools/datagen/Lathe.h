#pragma once
// Turned surfaces: a profile in (radius, height) revolved about the y axis.
#include "tools/datagen/Mesh.h"

#include <functional>
#include <vector>

struct ProfilePoint {
    float r, y;
};

// A profile made of smooth runs; the surface has a crisp edge where two runs meet.
class Profile {
public:
    explicit Profile(float r, float y);

    // Ends the current smooth run; the next part starts a new one at the same point.
    Profile& crease();
    Profile& lineTo(float r, float y, int steps = 1);
    // Cubic Bezier from the current point.
    Profile& curveTo(float r1, float y1, float r2, float y2, float r, float y, int steps);
    // Circular arc about (cr, cy) from the current point's angle to angle a1 (radians,
    // 0 along +r, pi/2 along +y).
    Profile& arcTo(float cr, float cy, float a1, int steps);

    ProfilePoint last() const;
    const std::vector<std::vector<ProfilePoint>>& runs() const { return parts; }

private:
    std::vector<std::vector<ProfilePoint>> parts;
};

// Moves a surface point: (run, point index in the run, angle, position) -> new position.
using LatheWarp = std::function<vec3(size_t run, size_t point, float angle, const vec3& position)>;

// Revolves the profile with the given number of segments around. Normals come from
// the profile's tangents, so runs shade smoothly; points on the axis become fans,
// and ends off the axis are closed by flat discs.
Mesh lathe(const Profile& profile, int segments);
// The same with every point moved by warp; normals are then averaged from the faces.
Mesh lathe(const Profile& profile, int segments, const LatheWarp& warp);
