// Free flight and key handling of the application object without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "app/TestApp.h"

namespace {

// As a view this lines the camera up with the world: right is +x, up is +y and forward is +z, so
// each key moves along a single axis.
mat4 identity()
{
    mat4 m = {};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

float length(const vec3& v)
{
    return std::sqrt(lengthSquared(v));
}

}  // namespace

// Half a second at 1024 units a second gives 512 units along the diagonal, about 362 on each axis.
// Adding the two keys without normalising would give about 724, far outside the tolerance of
// roughly 1.
TEST(FreeFlight, DiagonalMovesAtMoveSpeed)
{
    TestApp app;
    app.view = identity();
    app.frameTime = 0.5f;
    app.keys[app.bindings.forwardsKey] = app.keys[app.bindings.rightKey] = true;
    app.updateControls();
    EXPECT_NEAR(length(app.cameraPosition), 512.0f, 512.0f * 0.002f);
    EXPECT_NEAR(app.cameraPosition.x, app.cameraPosition.z, 1e-3f);
    EXPECT_EQ(app.cameraPosition.y, 0.0f);
}

TEST(FreeFlight, DirectionsComeFromTheViewRows)
{
    TestApp app;
    // A view turned a quarter about y: right (0,0,-1), up (0,1,0), forward (1,0,0).
    app.view = {};
    // Each axis is spread over the array with a stride of 4, for example right in elements 0, 4
    // and 8. Read the other way round, this view would give forward (-1,0,0) and right (0,0,1), so
    // a transposed lookup fails here, while with the identity it would go unnoticed.
    app.view[2] = 1;    // forward.x
    app.view[5] = 1;    // up.y
    app.view[8] = -1;   // right.z
    app.view[15] = 1;
    // At 1024 units a second one frame moves exactly one unit, so the expected positions are the
    // unit directions themselves.
    app.frameTime = 1.0f / 1024;
    struct Case {
        // Pointing at the binding rather than holding a key code keeps the table valid whatever
        // the default keys are.
        int* binding;
        vec3 expected;
    } cases[] = {
        {&app.bindings.forwardsKey, {1, 0, 0}},  {&app.bindings.backwardsKey, {-1, 0, 0}}, {&app.bindings.rightKey, {0, 0, -1}},
        {&app.bindings.leftKey, {0, 0, 1}},      {&app.bindings.upKey, {0, 1, 0}},         {&app.bindings.downKey, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        app.cameraPosition = {0, 0, 0};
        app.keys[*c.binding] = true;
        app.updateControls();
        // Without the release this key would still act in the next case, and opposite keys would
        // cancel out.
        app.keys[*c.binding] = false;
        EXPECT_NEAR(app.cameraPosition.x, c.expected.x, 0.003f) << *c.binding;
        EXPECT_NEAR(app.cameraPosition.y, c.expected.y, 0.003f) << *c.binding;
        EXPECT_NEAR(app.cameraPosition.z, c.expected.z, 0.003f) << *c.binding;
    }
}

TEST(FreeFlight, NoMovementWithoutAViewOrWithOppositeKeys)
{
    TestApp app;
    app.frameTime = 0.1f;
    app.keys[app.bindings.forwardsKey] = true;
    // A zero view makes the direction a zero vector. Dividing it by its own length would give NaN,
    // and NaN fails the comparison with 0 below.
    app.updateControls();  // the first frame's view is all zeros
    EXPECT_EQ(lengthSquared(app.cameraPosition), 0.0f);

    app.view = identity();
    // The forwards key is still held from above, so now both pairs of opposite keys cancel.
    app.keys[app.bindings.backwardsKey] = true;
    app.keys[app.bindings.leftKey] = app.keys[app.bindings.rightKey] = true;
    app.updateControls();
    EXPECT_EQ(lengthSquared(app.cameraPosition), 0.0f);
}

TEST(FreeFlight, ResetKeyPutsTheEyeAtTheStartThenMovesIt)
{
    TestApp app;
    app.view = identity();
    app.frameTime = 1.0f / 1024;
    app.cameraPosition = {500, 20, -30};
    app.cameraAngles = {0.5f, 1, 0.25f};
    app.keys[app.bindings.resetKey] = app.keys[app.bindings.forwardsKey] = true;
    app.updateControls();
    // The reset must come before the move in the same update: 0 + 1 = 1. Without a reset z would
    // be -29, and with the reset last it would be 0.
    EXPECT_NEAR(app.cameraPosition.z, 1.0f, 0.003f);
    EXPECT_EQ(app.cameraPosition.x, 0.0f);
    EXPECT_EQ(app.cameraAngles.yaw, 0.0f);
}

TEST(FreeFlight, BindingsOutsideTheKeyTableWrap)
{
    TestApp app;
    app.view = identity();
    app.frameTime = 1.0f / 1024;
    // 'W' is 87, so the binding is 343, which has to wrap to entry 87, the one that onKey sets for
    // 'W'.
    app.bindings.forwardsKey = 256 + 'W';
    app.onKey('W', true);
    app.updateControls();
    EXPECT_NEAR(app.cameraPosition.z, 1.0f, 0.003f);
}

TEST(FreeFlight, KeyTappedBetweenFramesActsForOneFrame)
{
    TestApp app;
    app.view = identity();
    app.frameTime = 1.0f / 1024;
    struct Case {
        int* binding;
        vec3 expected;
    } cases[] = {
        {&app.bindings.forwardsKey, {0, 0, 1}},  {&app.bindings.backwardsKey, {0, 0, -1}}, {&app.bindings.rightKey, {1, 0, 0}},
        {&app.bindings.leftKey, {-1, 0, 0}},     {&app.bindings.upKey, {0, 1, 0}},         {&app.bindings.downKey, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        app.cameraPosition = {0, 0, 0};
        // Pressed and released while no frame ran.
        app.onKey(*c.binding, true);
        app.onKey(*c.binding, false);
        app.updateControls();
        // The first update uses up the remembered press; this second one must add nothing, or the
        // position would come out at 2 units instead of 1.
        app.updateControls();
        EXPECT_NEAR(app.cameraPosition.x, c.expected.x, 0.003f) << *c.binding;
        EXPECT_NEAR(app.cameraPosition.y, c.expected.y, 0.003f) << *c.binding;
        EXPECT_NEAR(app.cameraPosition.z, c.expected.z, 0.003f) << *c.binding;
    }

    app.cameraPosition = {500, 20, -30};
    app.cameraAngles = {0.5f, 1, 0.25f};
    // The reset key is remembered between frames in the same way as the movement keys.
    app.onKey(app.bindings.resetKey, true);
    app.onKey(app.bindings.resetKey, false);
    app.updateControls();
    EXPECT_EQ(lengthSquared(app.cameraPosition), 0.0f);
    EXPECT_EQ(app.cameraAngles.yaw, 0.0f);
}

TEST(FreeFlight, KeyHeldAcrossFramesMovesEveryFrameUntilReleased)
{
    TestApp app;
    app.view = identity();
    app.frameTime = 1.0f / 1024;
    app.onKey(app.bindings.forwardsKey, true);
    app.updateControls();
    app.updateControls();
    app.onKey(app.bindings.forwardsKey, false);
    app.updateControls();
    // Two updates with the key down give 2 units and the one after the release gives none. A press
    // that counted both as a tap and as a held key would move too far.
    EXPECT_NEAR(app.cameraPosition.z, 2.0f, 0.006f);
}

TEST(KeyHandling, WindowedKeys)
{
    TestApp app;
    // The frame rate display toggles on key-down only, so it takes a second press to switch it off
    // again.
    app.onKey(32, true);
    EXPECT_TRUE(app.showFps);
    EXPECT_TRUE(app.keys[32]);
    app.onKey(32, false);  // key-up only clears the key
    EXPECT_TRUE(app.showFps);
    EXPECT_FALSE(app.keys[32]);
    app.onKey(32, true);
    EXPECT_FALSE(app.showFps);

    app.onKey(120, true);
    app.onKey(120, false);
    EXPECT_EQ(app.screenshots, 1);

    // 256 + 65 = 321 wraps to entry 65.
    app.onKey(256 + 65, true);  // codes wrap into the key table
    EXPECT_TRUE(app.keys[65]);
}

TEST(KeyHandling, RebindingTheFrameRateKey)
{
    TestApp app;
    app.bindings.showFpsKey = 'F';
    // The former key must lose its effect once the binding has moved.
    app.onKey(32, true);
    EXPECT_FALSE(app.showFps);
    app.onKey('F', true);
    EXPECT_TRUE(app.showFps);
}

// Motions add up straight into the angles, with no updateControls in between: the first argument
// goes to pitch (0.01 + 0.01 = 0.02), the second to yaw and the third to roll.
TEST(MouseLook, WindowedMotionTurnsTheEye)
{
    TestApp app;
    app.onMouseMove(0.01f, -0.025f, 0);
    app.onMouseMove(0.01f, 0, 0.5f);
    EXPECT_FLOAT_EQ(app.cameraAngles.pitch, 0.02f);
    EXPECT_FLOAT_EQ(app.cameraAngles.yaw, -0.025f);
    EXPECT_FLOAT_EQ(app.cameraAngles.roll, 0.5f);
}
