#pragma once
// Feeds one input to one image reader, then through the loader's sizing, mip
// building and the processing that follows uploads, touching every stored byte.
#include <cstddef>
#include <cstdint>

// reader: "dds", "dds3d", "jpeg", "png", "tga", "bmp" or "pcx"; false for an unknown name.
bool fuzzImageReader(const char* reader, const uint8_t* data, size_t size);
