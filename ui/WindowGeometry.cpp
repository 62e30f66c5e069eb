// Window rectangles and mouse-look deltas.
#include "ui/WindowGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// Does the arithmetic for placing the window and turning the mouse into view angles, with no state
// kept between calls.
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;
const int64_t SMALLEST_SIDE = 100;
const int64_t LARGEST_SIDE = 16384;

bool saneSpan(int64_t low, int64_t high, int64_t desktop)
{
    // The int64_t parameters widen the coordinates before this subtraction, so extreme values
    // cannot overflow it.
    int64_t side = high - low;
    return side >= SMALLEST_SIDE && side <= LARGEST_SIDE && low < desktop && high > 0;
}

}  // namespace

WindowRect defaultWindowRect(int sw, int sh)
{
    // A width of 1280 gives 240 to 1040; a width of 640 gives -80 to 720, clipped to 0 to 640.
    return {std::max(0, (sw - WINDOW_WIDTH) / 2), std::max(0, (sh - WINDOW_HEIGHT) / 2),
            std::min(sw, (sw + WINDOW_WIDTH) / 2), std::min(sh, (sh + WINDOW_HEIGHT) / 2)};
}

ScreenPoint rectCentre(const WindowRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool isSaneWindowRect(const WindowRect& rect, int desktopWidth, int desktopHeight)
{
    return saneSpan(rect.left, rect.right, desktopWidth) && saneSpan(rect.top, rect.bottom, desktopHeight);
}

void mouseLookDeltas(int mouseSpeed, bool invertMouse, int dx, int dy, float& dPitch, float& dYaw)
{
    float s = float(mouseSpeed) * 0.0005f;
    float sign = invertMouse ? 1.0f : -1.0f;
    // (dx, dy) is the cursor's offset from the centre, so centre - cursor is -(dx, dy).
    dPitch = s * sign * float(-dy);
    // At speed 5, s is 0.0025, so dx = 10 yields -0.025.
    dYaw = s * float(-dx);
}
