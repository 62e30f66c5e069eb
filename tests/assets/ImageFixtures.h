#pragma once
// Small pictures and file bytes for the image tests.
#include "assets/Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Wraps a copy of bytes in an owned image, with room for the full chain.
inline void fill(Image& image, int w, int h, PixelFormat format, const Bytes& bytes, bool fullChain = false)
{
    image.setPixels(nullptr, w, h, format, true, fullChain);
    const size_t size = (size_t)image.getByteSize(0, INT_MAX);
    unsigned char* data = (unsigned char*)std::calloc(size > bytes.size() ? size : bytes.size(), 1);
    std::memcpy(data, bytes.data(), bytes.size());
    image.setPixels(data, w, h, format, true, fullChain);
}

inline Bytes level(const Image& image, int i)
{
    const unsigned char* p = image.getLevelData(i);
    return Bytes(p, p + image.getByteSize(i, 1));
}

// A w x h picture with c channels whose bytes vary in every channel.
inline Bytes pattern(int w, int h, int c)
{
    Bytes b((size_t)w * h * c);
    for (size_t i = 0; i < b.size(); i++) b[i] = (unsigned char)(i * 37 + i / 7);
    return b;
}

inline Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

inline void put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

inline void put32(Bytes& b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

inline unsigned get32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24; }

inline bool isEmpty(const Image& image)
{
    return !image.pixels && image.width == 0 && image.height == 0 && image.levels == 0 && image.format == FORMAT_NONE;
}
