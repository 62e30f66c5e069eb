// The default window rectangle, its centre and the mouse-look deltas.
#include <gtest/gtest.h>

#include "ui/WindowGeometry.h"

// Checks window placement and mouse-look against worked values. At 1024 x 768 the 800 x 600 window
// leaves 112 pixels on either side and 84 above and below; a 640 x 480 screen cuts it to the full
// screen.
TEST(WindowGeometry, DefaultRectangleIsCentredAndClipped)
{
    struct Case {
        int sw, sh;
        WindowRect rect;
        ScreenPoint centre;
    } cases[] = {
        {1024, 768, {112, 84, 912, 684}, {512, 384}},
        {640, 480, {0, 0, 640, 480}, {320, 240}},
        {801, 601, {0, 0, 800, 600}, {400, 300}},  // halvings truncate
        {1920, 1080, {560, 240, 1360, 840}, {960, 540}},
    };
    for (const Case& c : cases) {
        WindowRect r = defaultWindowRect(c.sw, c.sh);
        EXPECT_EQ(r.left, c.rect.left) << c.sw;
        EXPECT_EQ(r.top, c.rect.top) << c.sw;
        EXPECT_EQ(r.right, c.rect.right) << c.sw;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.sw;
        ScreenPoint p = rectCentre(r);
        EXPECT_EQ(p.x, c.centre.x) << c.sw;
        EXPECT_EQ(p.y, c.centre.y) << c.sw;
    }
}

// The expected values amount to offset x speed x 0.0005: 10 x 5 gives 0.025 and 4 x 5 gives 0.01.
// Yaw has the opposite sign to the horizontal offset, and the flag flips pitch alone.
TEST(WindowGeometry, MouseLookDeltas)
{
    float pitch, yaw;
    // 10 pixels right of and 4 below the centre at speed 5.
    mouseLookDeltas(5, false, 10, 4, pitch, yaw);
    EXPECT_FLOAT_EQ(yaw, -0.025f);
    EXPECT_FLOAT_EQ(pitch, 0.01f);

    mouseLookDeltas(5, true, 10, 4, pitch, yaw);
    EXPECT_FLOAT_EQ(yaw, -0.025f);
    EXPECT_FLOAT_EQ(pitch, -0.01f);

    mouseLookDeltas(10, false, -2, 0, pitch, yaw);
    EXPECT_FLOAT_EQ(yaw, 0.01f);
    EXPECT_EQ(pitch, 0.0f);
}
