/*
 * Checks the vector, plane and matrix functions against values worked out by hand, the standard
 * sine, cosine and square root, or an equivalent product of simpler matrices. Matrices are
 * column-major, so m[row + 4 * column] and m.at(row, column) name the same element. Several tests
 * use a rotation by zero angles as their identity matrix and then fill in or translate it, so they
 * rest on the identity test. Small integers are compared exactly, rounded results with a
 * tolerance.
 */
#include "core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

static void expectIdentity(const mat4& m)
{
    // The diagonal of a 4 x 4 matrix sits at indices 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "index " << i;
}

TEST(Math, VectorOperations)
{
    vec3 a{1, 2, 3}, b{4, -5, 6};
    vec3 s = a + b, d = a - b, n = -a, k = 2 * a;
    EXPECT_EQ(s.x, 5); EXPECT_EQ(s.y, -3); EXPECT_EQ(s.z, 9);
    EXPECT_EQ(d.x, -3); EXPECT_EQ(d.y, 7); EXPECT_EQ(d.z, -3);
    EXPECT_EQ(n.x, -1); EXPECT_EQ(n.y, -2); EXPECT_EQ(n.z, -3);
    EXPECT_EQ(k.y, 4);
    EXPECT_EQ(dot(a, b), 4 - 10 + 18);
    EXPECT_EQ(lengthSquared(a), 14);
    // Adding and subtracting b restores a exactly for such small integers, so the result is 3 *
    // (1, 2, 3).
    a += b; a -= b; a *= 3;
    EXPECT_FALSE(a != (vec3{3, 6, 9}));
    EXPECT_TRUE(a != (vec3{3, 6, 9.0001f}));
    // The normal's dot product with the point plus the constant: 7 - 2 = 5.
    EXPECT_EQ(Plane(0, 1, 0, -2).distance(vec3{5, 7, 5}), 5);
}

TEST(Math, RotationsWithZeroAnglesAreIdentity)
{
    expectIdentity(rotationPitchYaw(0, 0));
    expectIdentity(rotationPitchYawRoll(0, 0, 0));
}

TEST(Math, RollIsZRotationTimesPitchYaw)
{
    float a = 0.3f, b = -1.1f, c = 0.7f;
    mat4 z = rotationPitchYaw(0, 0);
    // Only the upper left 2 x 2 block of the identity changes, which makes z a plain rotation
    // about the z axis. As the left factor it acts after pitch and yaw.
    z.at(0, 0) = std::cos(c); z.at(0, 1) = -std::sin(c);
    z.at(1, 0) = std::sin(c); z.at(1, 1) = std::cos(c);
    mat4 expected = multiply(z, rotationPitchYaw(a, b));
    mat4 actual = rotationPitchYawRoll(a, b, c);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "index " << i;

    mat4 noRoll = rotationPitchYawRoll(a, b, 0), plain = rotationPitchYaw(a, b);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(noRoll[i], plain[i], 1e-6f);
}

TEST(Math, PitchYawLayout)
{
    // Column-major: row 0 is indices 0, 4, 8, 12.
    float a = 0.4f, b = 0.9f;
    mat4 m = rotationPitchYaw(a, b);
    EXPECT_FLOAT_EQ(m[8], -std::sin(b));
    EXPECT_FLOAT_EQ(m[2], std::cos(a) * std::sin(b));
    EXPECT_FLOAT_EQ(m[6], std::sin(a));
    EXPECT_FLOAT_EQ(m[9], -std::sin(a) * std::cos(b));
}

TEST(Math, Perspective)
{
    // A 90 degree view gives an x scale of 1 / tan(45 degrees) = 1, and y is divided by 0.75.
    // Depth is (3001 * z - 6000) / 2999 over w = z, which is -1 at the near plane z = 1 and 1 at
    // the far plane z = 3000.
    mat4 p = perspective(PI / 2, 0.75f, 1, 3000);
    const float expected[16] = {1, 0, 0, 0, 0, 4.0f / 3, 0, 0, 0, 0, 3001.0f / 2999, 1, 0, 0, -2 * 3000.0f / 2999, 0};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(p[i], expected[i], 1e-5f) << "index " << i;
}

TEST(Math, PlanarShadowFlattensOntoPlane)
{
    mat4 s = planarShadow(Plane(0, 1, 0, 0), vec3{30, 200, -40});
    // One point lies on the plane, one below it and the others between it and the light, and all
    // must end at height 0.
    const float points[][3] = {{0, 0, 0}, {10, 50, 20}, {-100, 150, 33}, {5, -20, 7}};
    for (const auto& p : points) {
        float out[4];
        for (int r = 0; r < 4; r++) out[r] = s.at(r, 0) * p[0] + s.at(r, 1) * p[1] + s.at(r, 2) * p[2] + s.at(r, 3);
        // The shadow matrix is projective, so the height is only meaningful after division by w.
        ASSERT_NE(out[3], 0);
        EXPECT_NEAR(out[1] / out[3], 0, 1e-4f);
    }
}

TEST(Math, TranslateMultiplyTranspose)
{
    mat4 m = rotationPitchYaw(0, 0);
    translate(m, vec3{3, -4, 5});
    EXPECT_EQ(m[12], 3); EXPECT_EQ(m[13], -4); EXPECT_EQ(m[14], 5); EXPECT_EQ(m[15], 1);

    // A view matrix maps p to R (p - eye).
    mat4 view = rotationPitchYaw(0.2f, 0.5f);
    mat4 r = view;
    // translate multiplies on the right: a point is shifted first and rotated afterwards, which is
    // the order that R (p - eye) needs.
    translate(view, vec3{-1, -2, -3});
    mat4 t = rotationPitchYaw(0, 0);
    translate(t, vec3{-1, -2, -3});
    mat4 product = multiply(r, t);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(view[i], product[i], 1e-6f);

    mat4 a;
    // Sixteen different values make any misplaced element visible.
    for (int i = 0; i < 16; i++) a[i] = float(i);
    mat4 at = transpose(a);
    for (int r2 = 0; r2 < 4; r2++)
        for (int c = 0; c < 4; c++) EXPECT_EQ(at.at(r2, c), a.at(c, r2));
}

TEST(Math, Rsqrt)
{
    EXPECT_NEAR(rsqrt(1), 0.998f, 0.001f);
    EXPECT_NEAR(rsqrt(4), 0.499f, 0.001f);
    // Multiplying by the true root turns the error into a relative one, so a single bound of 0.2
    // percent serves for small and large inputs alike.
    for (float x : {0.01f, 0.5f, 2.0f, 77.0f, 1e6f})
        EXPECT_NEAR(rsqrt(x) * std::sqrt(x), 1.0f, 0.002f) << x;
}
