/*
 * Builds the whole file in memory, then writes it in one go. Eight header words come first, then
 * five words for each of two vertex attributes, the vertices, and finally the indices. Words are
 * split into bytes by shifting, so the layout is little-endian on any host.
 */
#include "tools/datagen/ModelFile.h"

#include <cstdio>
#include <cstring>

namespace {

enum : uint32_t { ATT_VERTEX = 0, ATT_NORMAL = 1, ATT_FLOAT = 0, PRIM_TRIANGLES = 0 };

const uint32_t kFileTag = 1; // first word; readers skip it

void putWord(std::vector<unsigned char>& out, uint32_t value)
{
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putFloat(std::vector<unsigned char>& out, float value)
{
    // Copies the bit pattern; a cast would convert the number instead.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putWord(out, bits);
}

} // namespace

bool writeModelFile(const char* path, const Mesh& mesh)
{
    const uint32_t vertexSize = 24;
    // With 65536 vertices the highest index is 65535, which still fits two bytes.
    const uint32_t indexSize = mesh.vertices.size() <= 65536 ? 2 : 4;
    std::vector<unsigned char> out;
    putWord(out, kFileTag);
    putWord(out, 1); // batch count
    putWord(out, uint32_t(mesh.vertices.size()));
    putWord(out, uint32_t(mesh.indices.size()));
    putWord(out, vertexSize);
    putWord(out, indexSize);
    putWord(out, PRIM_TRIANGLES);
    // The normal starts at byte 12, after three position floats of four bytes; both together make
    // the 24 of vertexSize.
    const uint32_t formats[2][5] = {{ATT_VERTEX, ATT_FLOAT, 3, 0, 0}, {ATT_NORMAL, ATT_FLOAT, 3, 12, 0}};
    putWord(out, 2);
    for (const auto& format : formats)
        for (uint32_t field : format) putWord(out, field);
    for (const MeshVertex& v : mesh.vertices)
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z})
            putFloat(out, f);
    for (uint32_t index : mesh.indices) {
        out.push_back(static_cast<unsigned char>(index));
        out.push_back(static_cast<unsigned char>(index >> 8));
        if (indexSize == 4) {
            out.push_back(static_cast<unsigned char>(index >> 16));
            out.push_back(static_cast<unsigned char>(index >> 24));
        }
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Closing comes first so it happens even after a short write, and it can itself report
    // buffered data that failed to reach the disk.
    return std::fclose(file) == 0 && ok;
}
