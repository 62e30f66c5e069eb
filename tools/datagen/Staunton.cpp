#include "tools/datagen/Staunton.h"

#include "tools/datagen/Geometry.h"

#include <cmath>

// The turned foot shared by every piece, R its widest radius. Ends at (0.74 R, 0.6 R).
Profile turnedBase(float R)
{
    Profile p(0, 0);
    p.lineTo(0.97f * R, 0).crease();
    p.lineTo(0.97f * R, 0.09f * R).crease();
    p.curveTo(1.01f * R, 0.12f * R, 1.02f * R, 0.32f * R, 0.88f * R, 0.35f * R, 4).crease();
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
    p.arcTo(r - round * 0.3f, y + round, PI / 2, 3).crease();
    p.lineTo(rIn, y + thickness + 0.2f).crease();
}

// Ends the profile with a ball of the given radius whose top is at height top.
void ball(Profile& p, float radius, float top, int steps)
{
    float centre = top - radius;
    float r = p.last().r;
    float y = centre - std::sqrt(radius * radius - r * r);
    p.lineTo(r, y).crease();
    p.arcTo(0, centre, PI / 2, steps);
}

// A part that starts on the axis at height y, hidden inside the part below it.
Profile hiddenStart(float y, float r)
{
    Profile p(0, y);
    p.lineTo(r, y).crease();
    return p;
}
