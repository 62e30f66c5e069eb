// The light's path, matrices and sprite.
#include <gtest/gtest.h>

#include <cmath>

#include "chess/scene/OrbitingLight.h"

namespace {

vec3 transformPoint(const mat4& m, const vec3& p, float* w = nullptr)
{
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    if (w) *w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {x, y, z};
}

void expectNear(const vec3& a, const vec3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

const mat4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

} // namespace

TEST(OrbitingLightTest, Path)
{
    const mat4 projection = perspective(3.14159265f / 2, 0.75f, 1, 3000);
    expectNear(computeLight(0, projection).position, {315, 160, 0}, 1e-4f);
    expectNear(computeLight(200.0f / 3, projection).position, {315, 160, 0}, 1e-2f);
    expectNear(computeLight(100.0f / 3, projection).position, {-315, 160, 0}, 1e-2f);
    EXPECT_NEAR(lightAngle(100.0f / 3), 3 * 3.14159265f, 1e-4f);
    EXPECT_LT(lightAngle(10.0f), 0.05f) << "almost still for the first 15 % of a cycle";
    EXPECT_NEAR(lightAngle(50.0f / 3), 3 * 3.14159265f * std::pow(0.75f, 8.0f), 1e-4f);
    EXPECT_NEAR(lightAngle(25.0f), lightAngle(200.0f / 3 - 25.0f), 1e-3f) << "swings back the same way";
}

TEST(OrbitingLightTest, ViewLooksDownAtTheBoard)
{
    const mat4 projection = perspective(3.14159265f / 2, 0.75f, 1, 3000);
    for (float time : {0.0f, 15.0f, 30.0f}) {
        const LightFrame light = computeLight(time, projection);
        // The view axis meets the board about 125 units from the centre on the light's side.
        const float c = std::cos(light.angle), s = std::sin(light.angle);
        const vec3 onAxis = transformPoint(light.view, {125 * c, 0, 125 * s});
        EXPECT_NEAR(onAxis.x, 0, 2.0f) << time;
        EXPECT_NEAR(onAxis.y, 0, 2.0f) << time;
        EXPECT_GT(onAxis.z, 200) << "in front of the light";
        expectNear(transformPoint(light.view, light.position), {0, 0, 0}, 1e-3f);

        // The board centre is straight ahead, beyond the aim point, so above the view centre.
        const vec3 centre = transformPoint(light.view, {0, 0, 0});
        EXPECT_NEAR(centre.x, 0, 1e-3f);
        EXPECT_GT(centre.y, 0);

        const mat4 expected = multiply(projection, light.view);
        for (int i = 0; i < 16; i++) EXPECT_EQ(light.viewProjection[i], expected[i]);
    }
}

TEST(OrbitingLightTest, ShadowMatrixFlattensOntoTheBoard)
{
    const vec3 light = computeLight(12.0f, identity).position;
    const mat4 shadow = planarShadow(Plane(0, 1, 0, 0), light);
    for (const vec3& p : {vec3{0, 40, 0}, vec3{-150, 79, 120}, vec3{100, 0, -30}}) {
        float w = 0;
        const vec3 q = transformPoint(shadow, p, &w);
        EXPECT_NEAR(q.y / w, 0, 1e-4f);
    }
}

TEST(OrbitingLightTest, SpriteFacesTheEye)
{
    vec3 corners[4];
    lightSpriteCorners(identity, {315, 160, 0}, corners);
    const vec3 expected[4] = {{295, 180, 0}, {335, 180, 0}, {335, 140, 0}, {295, 140, 0}};
    for (int i = 0; i < 4; i++) expectNear(corners[i], expected[i], 1e-4f);

    // A view turned by yaw: the sprite lies across the eye's right and up directions.
    mat4 view = rotationPitchYawRoll(0.64f, 1.83f, 0);
    translate(view, vec3{-270, -170, -65});
    lightSpriteCorners(view, {0, 0, 0}, corners);
    const vec3 forward = {view[2], view[6], view[10]};
    for (const vec3& corner : corners) {
        EXPECT_NEAR(dot(corner, forward), 0, 1e-3f);
        EXPECT_NEAR(lengthSquared(corner), 800, 1e-2f);
    }
}

// A month into the run the light still moves a little each frame, as it
// does at the start, instead of standing or jumping.
TEST(OrbitingLightTest, AMonthLaterTheLightStillMovesSmoothly)
{
    const double month = 30.0 * 24 * 3600;
    const double step = 1.0 / 60;
    // The same point of the cycle (the cycle is 1 / 0.015 s) near the start and a month on.
    const double cycle = 1 / 0.015;
    const double start = 10.0;
    const double later = start + std::floor(month / cycle) * cycle;
    for (int frame = 0; frame < 600; frame++) {
        const double early = lightAngle(start + frame * step + step) - lightAngle(start + frame * step);
        const double late = lightAngle(later + frame * step + step) - lightAngle(later + frame * step);
        ASSERT_NEAR(late, early, 1e-3) << "frame " << frame;
    }
    EXPECT_NE(lightAngle(later + step), lightAngle(later));
}
