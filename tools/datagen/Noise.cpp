/*
 * Fills a table of unit gradients and a shuffled permutation from the seed, then blends the
 * gradients of the eight lattice corners around a point. Wrapping the corner coordinates before
 * the table lookup is what makes the result periodic.
 */
#include "tools/datagen/Noise.h"

#include "tools/datagen/Geometry.h"

#include <cmath>

namespace {

// Small deterministic generator so the data is the same on every build.
unsigned nextRandom(unsigned& state)
{
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are dropped.
    return state >> 8;
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so cells join smoothly.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The remainder of a negative number is negative in C++: for -1 and 4 it is -1, and adding 4 gives
// 3.
int wrap(int i, int n) { return ((i % n) + n) % n; }

} // namespace

PeriodicNoise::PeriodicNoise(int period, unsigned seed) : period(period)
{
    unsigned state = seed;
    for (int i = 0; i < 256; i++) {
        permutation[i] = static_cast<unsigned char>(i);
        vec3 g;
        // Draws from a cube but keeps only points in the unit ball, so directions are evenly
        // spread; very short vectors are redrawn too.
        do {
            g = {float(nextRandom(state) % 2001) / 1000 - 1, float(nextRandom(state) % 2001) / 1000 - 1,
                 float(nextRandom(state) % 2001) / 1000 - 1};
        } while (lengthSquared(g) > 1 || lengthSquared(g) < 0.01f);
        gradients[i] = normalize(g);
    }
    for (int i = 255; i > 0; i--) {
        int j = int(nextRandom(state) % unsigned(i + 1));
        unsigned char t = permutation[i];
        permutation[i] = permutation[j];
        permutation[j] = t;
    }
    // The second copy lets gradient() index with sums up to 255 + 255 without wrapping.
    for (int i = 0; i < 256; i++) permutation[256 + i] = permutation[i];
}

vec3 PeriodicNoise::gradient(int x, int y, int z) const
{
    x = wrap(x, period) & 255;
    y = wrap(y, period) & 255;
    z = wrap(z, period) & 255;
    return gradients[permutation[permutation[permutation[x] + y] + z]];
}

float PeriodicNoise::noise(const vec3& p) const
{
    int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y)), z0 = int(std::floor(p.z));
    vec3 f{p.x - float(x0), p.y - float(y0), p.z - float(z0)};
    float u = fade(f.x), v = fade(f.y), w = fade(f.z);
    float result = 0;
    for (int corner = 0; corner < 8; corner++) {
        int dx = corner & 1, dy = (corner >> 1) & 1, dz = (corner >> 2) & 1;
        vec3 offset{f.x - float(dx), f.y - float(dy), f.z - float(dz)};
        float weight = (dx ? u : 1 - u) * (dy ? v : 1 - v) * (dz ? w : 1 - w);
        result += weight * dot(gradient(x0 + dx, y0 + dy, z0 + dz), offset);
    }
    return result * 1.6f;
}

float PeriodicNoise::turbulence(const vec3& p, int octaves) const
{
    float sum = 0, scale = 1;
    for (int i = 0; i < octaves; i++) {
        sum += std::fabs(noise(p * scale)) / scale;
        scale *= 2;
    }
    return sum;
}
