// Vector, plane and matrix operations.
#include "core/Math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Supplies the fast inverse square root and the matrix builders and operations. Matrices act on
// column vectors, so in multiply(a, b) the right factor b is applied first. Builders write their
// entries by row and column through at(), which hides the column-major storage; translate alone
// indexes that storage directly.
float rsqrt(float x)
{
    int32_t i;
    std::memcpy(&i, &x, sizeof i);
    i = 0x5f3759df - (i >> 1);
    float y;
    std::memcpy(&y, &i, sizeof y);
    // One Newton step sharpens the estimate: for x = 4 a guess of 0.48 becomes 0.48 * (1.5 - 2 *
    // 0.2304), about 0.499.
    return y * (1.5f - 0.5f * x * y * y);
}

// Builds a matrix from its rows as written on paper.
static mat4 fromRows(const float (&rows)[4][4])
{
    mat4 result;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) result.at(r, c) = rows[r][c];
    return result;
}

mat4 rotationPitchYaw(float pitch, float yaw)
{
    float ca = std::cos(pitch), sa = std::sin(pitch);
    float cb = std::cos(yaw), sb = std::sin(yaw);
    return fromRows({{cb, 0, -sb, 0},
                     {-sa * sb, ca, -sa * cb, 0},
                     {ca * sb, sa, ca * cb, 0},
                     {0, 0, 0, 1}});
}

mat4 rotationPitchYawRoll(float pitch, float yaw, float roll)
{
    float ca = std::cos(pitch), sa = std::sin(pitch);
    float cb = std::cos(yaw), sb = std::sin(yaw);
    float cc = std::cos(roll), sc = std::sin(roll);
    return fromRows({{cc * cb + sa * sb * sc, -ca * sc, sa * sc * cb - sb * cc, 0},
                     {sc * cb - sa * sb * cc, ca * cc, -sb * sc - sa * cb * cc, 0},
                     {ca * sb, sa, ca * cb, 0},
                     {0, 0, 0, 1}});
}

mat4 perspective(float fov, float aspect, float zNear, float zFar)
{
    float t = std::tan(fov * 0.5f);
    // The last row copies z into w, so after the division zNear lands on -1 and zFar on +1. This
    // needs zNear and zFar to differ and zNear to be above 0.
    return fromRows({{1 / t, 0, 0, 0},
                     {0, 1 / (t * aspect), 0, 0},
                     {0, 0, (zNear + zFar) / (zFar - zNear), -2 * zNear * zFar / (zFar - zNear)},
                     {0, 0, 1, 0}});
}

mat4 planarShadow(const Plane& plane, const vec3& light)
{
    float d = plane.distance(light);
    const float l[4] = {light.x, light.y, light.z, 1};
    const float p[4] = {plane.a, plane.b, plane.c, plane.d};
    mat4 result;
    // This is d times the identity minus the product of l and p. A point on the plane has p dot x
    // = 0, so it comes out scaled by d and is unchanged after the division by w.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) result.at(r, c) = (r == c ? d : 0) - l[r] * p[c];
    return result;
}

void translate(mat4& m, const vec3& v)
{
    // Only the fourth column changes, since m times a translation leaves the other three alone; v
    // is therefore measured along m's own axes.
    for (int r = 0; r < 4; r++) m[12 + r] += v.x * m[r] + v.y * m[4 + r] + v.z * m[8 + r];
}

mat4 multiply(const mat4& a, const mat4& b)
{
    mat4 result;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            float sum = 0;
            for (int k = 0; k < 4; k++) sum += a.at(r, k) * b.at(k, c);
            result.at(r, c) = sum;
        }
    return result;
}

mat4 transpose(const mat4& m)
{
    mat4 result;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) result.at(r, c) = m.at(c, r);
    return result;
}
