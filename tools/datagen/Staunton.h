#pragma once
// Turned mouldings shared by the pieces.
#include "tools/datagen/Lathe.h"

// Segments around every turned part.
const int kTurnSegments = 24;

// The foot every piece stands on, R its widest radius. Ends at (0.74 R, 0.6 R).
Profile turnedBase(float R);
// A rounded ring: out to radius r at the current height, round its edge of the given
// thickness, back in to rIn on top.
void collar(Profile& p, float r, float thickness, float rIn);
// Ends the profile with a ball of the given radius whose top is at height top.
void ball(Profile& p, float radius, float top, int steps = 9);
// A part that starts on the axis at height y, hidden inside the part below it.
Profile hiddenStart(float y, float r);
