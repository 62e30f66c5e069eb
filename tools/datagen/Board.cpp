/*
 * Paints the board's colour texture: an 8 by 8 field of marble squares, a brass inlay around it
 * and a walnut border outside. boardPicture sizes the pixel buffer first, then passes boardRow to
 * forEachRow with a context pointing at the picture and the noise. Each texel is turned into world
 * units, its distance from the centre picks the material, and the colour is shaded and stored as
 * bytes. A row writes its own bytes and only reads the noise, so rows don't depend on each other's
 * order.
 */
#include "tools/datagen/Textures.h"

#include "tools/datagen/Geometry.h"
#include "tools/datagen/Noise.h"

#include <cmath>

namespace {

// World units on the board: the squares cover -192..192, the quad -256..256.
const float kSquares = 192, kInlay = 196, kHalf = 256, kSquare = 48;

// Borrowed pointers to boardPicture's locals, so every row must be finished before forEachRow
// returns.
struct BoardContext {
    Picture* picture;
    PeriodicNoise* noise;
};

vec3 mix(const vec3& a, const vec3& b, float t) { return a + (b - a) * clamp01(t); }

// Marble: clouded base colour crossed by thin veins bent by turbulence.
vec3 marble(const PeriodicNoise& noise, float x, float z, const vec3& seed, bool dark)
{
    // World z goes into q.y. The seed shifts each square to its own part of the noise, so veins
    // break at the joints.
    vec3 q = vec3{x, z, 0} * (1 / 42.f) + seed;
    float t = noise.turbulence(q, 6);
    float vein = std::sin((q.x * 0.8f + q.y * 0.55f) * 4.0f + t * 4.5f);
    // 1 - |vein| peaks at 1 where the sine crosses zero: power 6 keeps a thin line, power 1.5 adds
    // a faint halo. The sum can reach 1.25, and mix clamps the final weight.
    float veins = std::pow(1 - std::fabs(vein), 6.0f) + 0.25f * std::pow(1 - std::fabs(vein), 1.5f);
    float fine = std::pow(1 - std::fabs(std::sin(q.x * 7.0f - q.y * 3.0f + t * 9.0f)), 16.0f) * 0.5f;
    float cloud = noise.noise(q * 0.7f + vec3{3.1f, 1.7f, 0.5f});
    if (dark) {
        vec3 base = mix(vec3{0.07f, 0.15f, 0.11f}, vec3{0.12f, 0.22f, 0.17f}, 0.5f + 0.6f * cloud);
        return mix(base, vec3{0.32f, 0.42f, 0.36f}, 0.65f * veins + 0.25f * fine);
    }
    vec3 base = mix(vec3{0.76f, 0.72f, 0.64f}, vec3{0.87f, 0.84f, 0.76f}, 0.5f + 0.6f * cloud);
    return mix(base, vec3{0.52f, 0.52f, 0.50f}, 0.6f * veins + 0.25f * fine);
}

// Walnut whose grain runs along `along`.
vec3 walnut(const PeriodicNoise& noise, float along, float across)
{
    // The much smaller scale along the grain stretches the noise that way, which is what makes it
    // look like wood.
    float warp = noise.noise(vec3{along * 0.012f, across * 0.08f, 5.5f}) * 3.0f;
    float rings = 0.5f + 0.5f * std::sin(across * 0.9f + warp * 2.2f);
    float streak = noise.turbulence(vec3{along * 0.01f, across * 0.6f, 9.1f}, 4);
    vec3 c = mix(vec3{0.20f, 0.11f, 0.055f}, vec3{0.35f, 0.20f, 0.10f}, 0.7f * rings + 0.5f * streak);
    return c * (0.9f + 0.1f * noise.noise(vec3{along * 0.5f, across * 2.0f, 1.3f}));
}

void boardRow(int row, void* context)
{
    const BoardContext& c = *static_cast<BoardContext*>(context);
    Picture& picture = *c.picture;
    const float unitsPerTexel = 2 * kHalf / float(picture.width);
    for (int column = 0; column < picture.width; column++) {
        // Texture row 0 is t = 0, which the quad puts at world z = +256.
        float x = -kHalf + (float(column) + 0.5f) * unitsPerTexel;
        float z = kHalf - (float(row) + 0.5f) * unitsPerTexel;
        // The larger of the two distances gives square rings, so one number separates squares,
        // inlay and border.
        float edge = std::fmax(std::fabs(x), std::fabs(z));
        vec3 colour;
        if (edge < kSquares) {
            int cx = int(std::floor((x + kSquares) / kSquare)), cy = int(std::floor((z + kSquares) / kSquare));
            // Both indices run 0..7, as edge is below 192. The square at the lowest x and z is 0 +
            // 0, even, so dark.
            bool dark = (cx + cy) % 2 == 0;
            vec3 seed{float(cx) * 3.71f + 0.3f, float(cy) * 2.93f + 0.7f, float(cx * 8 + cy) * 0.37f};
            colour = marble(*c.noise, x, z, seed, dark);
            // A fine joint between the squares.
            float dx = std::fabs(std::remainder(x + kSquares, kSquare));
            float dz = std::fabs(std::remainder(z + kSquares, kSquare));
            float joint = std::fmin(dx, dz);
            colour = colour * (0.55f + 0.45f * smoothstep(0.1f, 0.1f + 1.2f * unitsPerTexel, joint));
        } else if (edge < kInlay) {
            float d = std::fmin(edge - kSquares, kInlay - edge);
            vec3 brass{0.78f, 0.62f, 0.34f};
            colour = brass * (0.85f + 0.15f * c.noise->noise(vec3{x * 0.3f, z * 0.3f, 2.2f}));
            colour = colour * (0.6f + 0.4f * smoothstep(0, 1.2f * unitsPerTexel, d));
        } else {
            bool alongX = std::fabs(z) > std::fabs(x);
            // The offset of 1000 keeps the side planks from repeating the grain of the other two.
            colour = alongX ? walnut(*c.noise, x, z) : walnut(*c.noise, z, x + 1000);
            // A dark mitre line at the corners and a darker outer edge.
            float mitre = std::fabs(std::fabs(x) - std::fabs(z));
            colour = colour * (0.6f + 0.4f * smoothstep(0, 1.5f * unitsPerTexel, mitre));
            colour = colour * (0.55f + 0.45f * smoothstep(0, 3.0f, kHalf - edge));
            colour = colour * (0.75f + 0.25f * smoothstep(0, 2.5f, edge - kInlay));
        }
        unsigned char* out = &picture.pixels[(size_t(row) * picture.width + size_t(column)) * 3];
        // Clamping comes first because a value outside 0..255 would not survive the cast; adding
        // 0.5 rounds to nearest.
        out[0] = static_cast<unsigned char>(255 * clamp01(colour.x) + 0.5f);
        out[1] = static_cast<unsigned char>(255 * clamp01(colour.y) + 0.5f);
        out[2] = static_cast<unsigned char>(255 * clamp01(colour.z) + 0.5f);
    }
}

} // namespace

Picture boardPicture(int size)
{
    Picture picture;
    picture.width = picture.height = size;
    picture.channels = 3;
    picture.pixels.assign(size_t(size) * size * 3, 0);
    PeriodicNoise noise(256, 20261221u);
    BoardContext context{&picture, &noise};
    forEachRow(size, boardRow, &context);
    return picture;
}
