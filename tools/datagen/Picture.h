#pragma once
// Generated pictures and volumes, and writing them as DDS files.
#include <vector>

// Rows top first, channels red, green, blue (then alpha), one byte each.
struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
};

// Writes a 3- or 4-channel picture with its full mip chain.
bool writePictureDDS(const char* path, const Picture& picture);
// Writes a 3-channel square power-of-two picture as DXT1 with its full mip chain, each
// level box-filtered in floating point from the one above and then encoded.
bool writePictureDXT1(const char* path, const Picture& picture);
// Writes a one-byte-per-voxel cube volume, slices one after the other, as a single-level DDS volume.
bool writeVolumeDDS(const char* path, int size, const std::vector<unsigned char>& voxels);

// Runs body(row) for every row in [0, rows) on all processors.
void forEachRow(int rows, void (*body)(int row, void* context), void* context);
