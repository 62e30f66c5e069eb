#pragma once
// Gradient noise on an integer lattice that repeats every `period` cells on each axis.
#include "core/Math.h"

class PeriodicNoise {
public:
    PeriodicNoise(int period, unsigned seed);

    // Smooth noise in about [-1, 1]; noise(p) == noise(p + period * e) for each axis e.
    float noise(const vec3& p) const;
    // Sum of |noise| over octaves, each twice the frequency and half the weight of the
    // one before; it repeats with the base period.
    float turbulence(const vec3& p, int octaves) const;

private:
    vec3 gradient(int x, int y, int z) const;

    int period;
    unsigned char permutation[512];
    vec3 gradients[256];
};
