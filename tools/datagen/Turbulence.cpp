#include "tools/datagen/Textures.h"

#include "tools/datagen/Noise.h"

#include <algorithm>

std::vector<unsigned char> turbulenceVolume(int size)
{
    // Four lattice cells across the volume; the octaves keep that period. Samples sit
    // between lattice points, where gradient noise is not forced to zero.
    const int period = 4;
    PeriodicNoise noise(period, 7u);
    std::vector<float> values(size_t(size) * size * size);
    const float scale = float(period) / float(size);
    for (int z = 0; z < size; z++)
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                values[(size_t(z) * size + y) * size + x] =
                    noise.turbulence(vec3{float(x) + 0.5f, float(y) + 0.5f, float(z) + 0.5f} * scale, 3);
    auto range = std::minmax_element(values.begin(), values.end());
    float low = *range.first, span = std::max(*range.second - low, 1e-6f);
    std::vector<unsigned char> voxels(values.size());
    for (size_t i = 0; i < values.size(); i++) voxels[i] = static_cast<unsigned char>(255 * (values[i] - low) / span + 0.5f);
    return voxels;
}
