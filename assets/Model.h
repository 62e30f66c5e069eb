#pragma once
// Polygon models: batches of interleaved vertex arrays with optional
// indices, read from ".zmdl" files.
#include <cstdint>
#include <cstdio>

#include "core/Array.h"

enum : uint32_t { ATT_VERTEX = 0, ATT_NORMAL = 1, ATT_TEXCOORD = 2, ATT_COLOR = 3 };
enum : uint32_t { ATT_FLOAT = 0, ATT_UBYTE = 1 };
enum : uint32_t { PRIM_TRIANGLES = 0, PRIM_QUADS = 1 };

// One vertex attribute; 20 bytes in the file, in this order.
struct AttributeFormat {
    uint32_t type;      // ATT_VERTEX .. ATT_COLOR
    uint32_t dataType;  // ATT_FLOAT or ATT_UBYTE
    uint32_t size;      // components (normals always have 3)
    uint32_t offset;    // bytes into a vertex
    uint32_t index;     // texture unit of a texture coordinate
};

class Batch {
public:
    Batch() = default;
    virtual ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Reads one batch record of at most bytesLeft bytes and subtracts what
    // it used. False, with the batch left empty, when the record does not
    // fit, an attribute lies outside the vertex, the index size is not 2 or
    // 4, or an index names a vertex that does not exist.
    bool read(FILE* file, uint64_t& bytesLeft);

    unsigned char* vertices = nullptr;
    unsigned char* indices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t vertexSize = 0;
    uint32_t indexSize = 0;
    Array<AttributeFormat> formats;
    uint32_t primitive = PRIM_TRIANGLES;

private:
    bool readContents(FILE* file, uint64_t& bytesLeft);
    bool indicesInRange() const;
    void clear();
};

class Model {
public:
    Model() = default;
    virtual Batch* createBatch();
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Appends the file's batches; a missing, short or inconsistent file
    // appends nothing and gives false.
    bool load(const char* path);
    void addBatch(Batch* batch);

    int getBatchCount() const { return batches.getCount(); }
    Batch* getBatch(int index) const { return batches[index]; }

    Array<Batch*> batches;
};
