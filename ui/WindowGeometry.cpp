#include "ui/WindowGeometry.h"

#include <algorithm>

namespace {

const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

}  // namespace

WindowRect defaultWindowRect(int sw, int sh)
{
    return {std::max(0, (sw - WINDOW_WIDTH) / 2), std::max(0, (sh - WINDOW_HEIGHT) / 2),
            std::min(sw, (sw + WINDOW_WIDTH) / 2), std::min(sh, (sh + WINDOW_HEIGHT) / 2)};
}

ScreenPoint rectCentre(const WindowRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void mouseLookDeltas(int mouseSpeed, bool invertMouse, int dx, int dy, float& dPitch, float& dYaw)
{
    float s = float(mouseSpeed) * 0.0005f;
    float sign = invertMouse ? 1.0f : -1.0f;
    // (dx, dy) is the cursor's offset from the centre, so centre - cursor is -(dx, dy).
    dPitch = s * sign * float(-dy);
    dYaw = s * float(-dx);
}
