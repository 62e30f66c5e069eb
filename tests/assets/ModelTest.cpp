// Model files: reading, appending, and rejecting short or inconsistent files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "assets/Model.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the lowest byte first whatever the host's byte order, so 0xDEADBEEF becomes EF BE AD DE.
void put(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i)));
}

// The defaults form a valid record: three vertices of 12 bytes, one attribute of three floats that
// fills them, and indices below the vertex count. The counts are not derived from the vectors, so
// a test that changes indices must keep indexCount in step unless the mismatch is what it wants.
struct BatchRecord {
    uint32_t vertexCount = 3;
    uint32_t indexCount = 3;
    uint32_t vertexSize = 12;
    uint32_t indexSize = 2;
    uint32_t primitive = PRIM_TRIANGLES;
    std::vector<AttributeFormat> formats = {{ATT_VERTEX, ATT_FLOAT, 3, 0, 0}};
    std::vector<uint32_t> indices = {0, 1, 2};
};

// The order of writes is the file layout: six header words, five words per attribute, vertex
// bytes, then indices. A default record takes 24 + 20 + 36 + 6 = 86 bytes.
void putBatch(Bytes& out, const BatchRecord& b)
{
    for (uint32_t v : {b.vertexCount, b.indexCount, b.vertexSize, b.indexSize, b.primitive, uint32_t(b.formats.size())})
        put(out, v);
    for (const AttributeFormat& f : b.formats)
        for (uint32_t v : {f.type, f.dataType, f.size, f.offset, f.index}) put(out, v);
    // A record that announces more vertices than it holds carries a few only.
    uint64_t vertexBytes = uint64_t(b.vertexCount) * b.vertexSize;
    if (vertexBytes > 4096) vertexBytes = 36;
    // Each byte holds its own offset modulo 256, which lets a test check a position by its value,
    // as with vertices[5] == 5.
    for (uint64_t i = 0; i < vertexBytes; i++) out.push_back(uint8_t(i));
    // Each index takes exactly indexSize bytes, so a record with index size 3 still has the length
    // it announces and only the size itself is wrong.
    for (uint32_t index : b.indices)
        for (uint32_t k = 0; k < b.indexSize; k++) out.push_back(uint8_t(index >> (8 * k)));
}

Bytes modelFile(const std::vector<BatchRecord>& batches)
{
    Bytes out;
    put(out, 0xDEADBEEF);
    put(out, uint32_t(batches.size()));
    for (const BatchRecord& b : batches) putBatch(out, b);
    return out;
}

std::string write(const TempDir& dir, const Bytes& bytes, const char* name = "m.zmdl")
{
    std::string path = dir.file(name);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Reusing a name replaces the earlier contents.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TEST(Model, ReadsBatchesAndAppendsOnLaterLoads)
{
    TempDir dir;
    BatchRecord indexed;
    BatchRecord plain;
    plain.indexCount = 0;
    plain.indices.clear();
    plain.vertexSize = 16;
    plain.primitive = PRIM_QUADS;
    plain.vertexCount = 4;
    // The colour starts right after the three floats, and 12 + 4 bytes exactly fill the vertex
    // size of 16.
    plain.formats.push_back({ATT_COLOR, ATT_UBYTE, 4, 12, 0});
    std::string path = write(dir, modelFile({indexed, plain}));

    Model model;
    ASSERT_TRUE(model.load(path.c_str()));
    ASSERT_EQ(model.getBatchCount(), 2);
    const Batch* a = model.getBatch(0);
    EXPECT_EQ(a->vertexCount, 3u);
    EXPECT_EQ(a->indexCount, 3u);
    EXPECT_EQ(a->indexSize, 2u);
    ASSERT_EQ(a->formats.getCount(), 1);
    EXPECT_EQ(a->vertices[5], 5);
    // The indices are seen as raw bytes, 0 0 1 0 2 0, so element 2 is the low byte of the second
    // index.
    EXPECT_EQ(a->indices[2], 1);
    const Batch* b = model.getBatch(1);
    EXPECT_EQ(b->indices, nullptr);
    EXPECT_EQ(b->primitive, uint32_t(PRIM_QUADS));
    EXPECT_EQ(b->formats[1].offset, 12u);

    ASSERT_TRUE(model.load(path.c_str()));
    EXPECT_EQ(model.getBatchCount(), 4);
}

TEST(Model, EmptyAndLargeFiles)
{
    TempDir dir;
    Model empty;
    EXPECT_TRUE(empty.load(write(dir, modelFile({}), "empty.zmdl").c_str()));
    EXPECT_EQ(empty.getBatchCount(), 0);

    Model many;
    EXPECT_TRUE(many.load(write(dir, modelFile(std::vector<BatchRecord>(40)), "many.zmdl").c_str()));
    EXPECT_EQ(many.getBatchCount(), 40);
    EXPECT_EQ(many.batches.getCapacity(), 64);

    Model missing;
    EXPECT_FALSE(missing.load(dir.file("missing.zmdl").c_str()));
}

TEST(Model, EveryShortFileFailsAndAppendsNothing)
{
    TempDir dir;
    // Two default batches make 8 + 2 * 86 = 180 bytes. The cut at 94 leaves the first batch whole,
    // yet the model must stay empty, so batches may be kept only once the whole file has been
    // read.
    Bytes full = modelFile({BatchRecord(), BatchRecord()});
    for (size_t size = 0; size < full.size(); size++) {
        Model model;
        std::string path = write(dir, Bytes(full.begin(), full.begin() + long(size)));
        EXPECT_FALSE(model.load(path.c_str())) << size;
        EXPECT_EQ(model.getBatchCount(), 0) << size;
    }
}

TEST(Model, InconsistentRecordsFail)
{
    struct Case {
        const char* what;
        void (*change)(BatchRecord&);
    };
    // Each change breaks one rule of a valid record. Offset 4 plus 12 bytes of floats ends at 16,
    // past the vertex size of 12. The normal announces one float at 4, which would end at 8, but
    // it must be refused too: three components would end at 16.
    const Case cases[] = {
        {"attribute past the vertex", [](BatchRecord& b) { b.formats[0].offset = 4; }},
        {"normal past the vertex", [](BatchRecord& b) { b.formats.push_back({ATT_NORMAL, ATT_FLOAT, 1, 4, 0}); }},
        {"unknown attribute type", [](BatchRecord& b) { b.formats[0].type = 7; }},
        {"unknown data type", [](BatchRecord& b) { b.formats[0].dataType = 2; }},
        {"index past the vertices", [](BatchRecord& b) { b.indices[1] = 3; }},
        {"index size 3", [](BatchRecord& b) { b.indexSize = 3; }},
        {"huge vertex count", [](BatchRecord& b) { b.vertexCount = 0xFFFFFFFF; }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        BatchRecord bad;
        c.change(bad);
        // The good batch comes first, so a loader that appended while reading would leave a count
        // of 1.
        Bytes bytes = modelFile({BatchRecord(), bad});
        Model model;
        EXPECT_FALSE(model.load(write(dir, bytes).c_str())) << c.what;
        EXPECT_EQ(model.getBatchCount(), 0) << c.what;
    }

    Bytes hugeCount;
    put(hugeCount, 0);
    put(hugeCount, 0x7FFFFFFF);
    Model model;
    EXPECT_FALSE(model.load(write(dir, hugeCount).c_str()));
}

}  // namespace
