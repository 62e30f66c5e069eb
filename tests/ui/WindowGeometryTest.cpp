// The default window rectangle, its centre and the mouse-look deltas.
#include <gtest/gtest.h>

#include "ui/WindowGeometry.h"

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

TEST(WindowGeometry, OnlySaneStoredRectanglesAreAccepted)
{
    // Stored DWORDs read into int: 0x80000000 is INT_MIN.
    const int nearMax = int(0x7ffffff0u), minimum = int(0x80000000u);
    struct Case {
        WindowRect rect;
        bool sane;
    } cases[] = {
        {{10, 20, 410, 320}, true},
        {{112, 84, 912, 684}, true},
        {{0, 0, 100, 100}, true},                  // the smallest
        {{0, 0, 16384, 16384}, true},              // the largest
        {{-500, -300, 300, 200}, true},            // partly off the desktop
        {{1023, 767, 1523, 1167}, true},           // one pixel on it
        {{0, 0, 99, 600}, false},                  // too narrow
        {{0, 0, 800, 99}, false},                  // too low
        {{0, 0, 16385, 600}, false},               // too wide
        {{500, 0, 100, 600}, false},               // right of left
        {{0, 0, 0, 0}, false},
        {{1024, 0, 1824, 600}, false},             // beside the desktop
        {{0, 768, 800, 1368}, false},              // below it
        {{-800, 0, 0, 600}, false},                // left of it
        {{nearMax, nearMax, nearMax + 15, nearMax + 15}, false},
        {{nearMax, 0, minimum, 600}, false},       // wraps round: right < left
        {{minimum, minimum, minimum + 800, minimum + 600}, false},
        {{minimum, 0, nearMax, 600}, false},       // wider than int holds
        {{0, minimum, 800, int(0x7fffffffu)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSaneWindowRect(c.rect, 1024, 768), c.sane)
            << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom;
    }
}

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
