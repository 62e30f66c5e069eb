#pragma once
// 3-vectors, planes and column-major 4x4 matrices in 32-bit floats.

struct vec3 {
    float x, y, z;

    vec3& operator+=(const vec3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    vec3& operator-=(const vec3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
};

inline vec3 operator+(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator-(const vec3& a) { return {-a.x, -a.y, -a.z}; }
inline vec3 operator*(float s, const vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline vec3 operator*(const vec3& a, float s) { return s * a; }
inline bool operator!=(const vec3& a, const vec3& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }
inline float dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float lengthSquared(const vec3& a) { return dot(a, a); }

// The points p with a p.x + b p.y + c p.z + d = 0.
struct Plane {
    float a, b, c, d;

    Plane() = default;
    Plane(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}
    float distance(const vec3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// Element (row r, column c) is m[4c + r], as OpenGL loads it.
struct mat4 {
    float m[16];

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    float& at(int row, int column) { return m[4 * column + row]; }
    float at(int row, int column) const { return m[4 * column + row]; }
};

constexpr float PI = 3.14159265358979f;

// Approximate 1 / sqrt(x) for x > 0: bit trick and one Newton step.
float rsqrt(float x);

// Rotation about x by pitch after one about y by yaw.
mat4 rotationPitchYaw(float pitch, float yaw);
// Roll about z applied after rotationPitchYaw.
mat4 rotationPitchYawRoll(float pitch, float yaw, float roll);
// Horizontal field of view; aspect is height / width; the eye looks along +z.
mat4 perspective(float fov, float aspect, float zNear, float zFar);
// Projects points from the point light onto the plane.
mat4 planarShadow(const Plane& plane, const vec3& light);
// m becomes m times the translation by v.
void translate(mat4& m, const vec3& v);
mat4 multiply(const mat4& a, const mat4& b);
mat4 transpose(const mat4& m);
