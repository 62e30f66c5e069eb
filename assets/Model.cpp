// Model and Batch: vertex arrays and indices, read from ".zmdl" files.
#include "assets/Model.h"
#include "assets/ImageBytes.h"
#include "platform/OpenFile.h"

#include <cstdlib>
#include <cstring>

namespace {

// Reads a 32-bit word through get32 and takes 4 bytes off the budget. On failure, value and
// bytesLeft keep what they had.
bool readWord(FILE* file, uint64_t& bytesLeft, uint32_t& value)
{
    unsigned char b[4];
    if (bytesLeft < 4 || std::fread(b, 1, 4, file) != 4) return false;
    bytesLeft -= 4;
    value = get32(b);
    return true;
}

// Allocates and reads size bytes; null when they are not all there.
unsigned char* readBlock(FILE* file, uint64_t& bytesLeft, uint64_t size)
{
    // Checked before allocating, so a size larger than the rest of the file never reaches malloc.
    if (size > bytesLeft) return nullptr;
    // An empty block still gets one byte, so that null can only mean failure.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size ? size_t(size) : 1));
    if (block && std::fread(block, 1, size_t(size), file) != size) {
        std::free(block);
        return nullptr;
    }
    if (block) bytesLeft -= size;
    return block;
}

// Whether the attribute lies inside a vertex of vertexSize bytes.
bool fitsVertex(const AttributeFormat& f, uint32_t vertexSize)
{
    if (f.type > ATT_COLOR || f.dataType > ATT_UBYTE) return false;
    // Normals count as 3 components whatever the file's size field says.
    uint64_t components = f.type == ATT_NORMAL ? 3 : f.size;
    if (components < 1 || components > 4) return false;
    uint64_t bytes = components * (f.dataType == ATT_FLOAT ? 4 : 1);
    // Added in 64 bits, since a huge offset would wrap in 32. A float normal at offset 12 ends at
    // 24 and fits a 24-byte vertex.
    return uint64_t(f.offset) + bytes <= vertexSize;
}

}  // namespace

Batch::~Batch() { clear(); }

void Batch::clear()
{
    std::free(vertices);
    std::free(indices);
    vertices = indices = nullptr;
    vertexCount = indexCount = vertexSize = indexSize = 0;
    formats.reset();
}

// Drops the old contents first, so a batch can be read again without leaking. A failure in either
// step clears whatever was partly read.
bool Batch::read(FILE* file, uint64_t& bytesLeft)
{
    clear();
    if (readContents(file, bytesLeft) && indicesInRange()) return true;
    clear();
    return false;
}

// Takes six words, then the attribute formats, the vertices and the indices, in file order. It may
// return false with some of these already stored; read cleans up.
bool Batch::readContents(FILE* file, uint64_t& bytesLeft)
{
    uint32_t formatCount = 0;
    if (!readWord(file, bytesLeft, vertexCount) || !readWord(file, bytesLeft, indexCount) ||
        !readWord(file, bytesLeft, vertexSize) || !readWord(file, bytesLeft, indexSize) ||
        !readWord(file, bytesLeft, primitive) || !readWord(file, bytesLeft, formatCount)) {
        return false;
    }
    // Each format takes five words, 20 bytes, so an impossible count is refused before the loop.
    if (uint64_t(formatCount) * 20 > bytesLeft) return false;
    for (uint32_t i = 0; i < formatCount; i++) {
        AttributeFormat f;
        if (!readWord(file, bytesLeft, f.type) || !readWord(file, bytesLeft, f.dataType) ||
            !readWord(file, bytesLeft, f.size) || !readWord(file, bytesLeft, f.offset) ||
            !readWord(file, bytesLeft, f.index) || !fitsVertex(f, vertexSize)) {
            return false;
        }
        formats.add(f);
    }
    // The product of two 32-bit numbers fits in 64 bits, so it cannot wrap to a small size.
    vertices = readBlock(file, bytesLeft, uint64_t(vertexCount) * vertexSize);
    if (!vertices) return false;
    // Without indices the index size is not checked and the pointer stays null.
    if (indexCount == 0) return true;
    if (indexSize != 2 && indexSize != 4) return false;
    indices = readBlock(file, bytesLeft, uint64_t(indexCount) * indexSize);
    return indices != nullptr;
}

// Compares each index with vertexCount: 3 vertices allow 0 to 2. With no indices the loop never
// touches the null pointer.
bool Batch::indicesInRange() const
{
    for (uint32_t i = 0; i < indexCount; i++) {
        uint32_t value;
        if (indexSize == 2) {
            uint16_t v16;
            // Copied rather than cast, because the indices are stored as a plain byte array.
            std::memcpy(&v16, indices + 2 * size_t(i), 2);
            value = v16;
        } else {
            std::memcpy(&value, indices + 4 * size_t(i), 4);
        }
        if (value >= vertexCount) return false;
    }
    return true;
}

// Virtual, and load makes its batches through it, so a derived model can supply its own Batch
// type.
Batch* Model::createBatch() { return new Batch(); }

Model::~Model()
{
    for (int i = 0; i < batches.getCount(); i++) delete batches[i];
}

// The model takes ownership: its destructor deletes the batch, so it must come from new and be
// added only once.
void Model::addBatch(Batch* batch) { batches.add(batch); }

// Reads all batches into a local list and hands them to the model only if every one succeeded;
// batches already in the model stay.
bool Model::load(const char* path)
{
    FILE* file = openFile(path, "rb");
    if (!file) return false;
    uint64_t bytesLeft = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        // If the size cannot be found, the budget stays 0 and the first readWord fails.
        bytesLeft = size > 0 ? uint64_t(size) : 0;
    }
    std::rewind(file);

    uint32_t tag = 0, batchCount = 0;
    bool ok = readWord(file, bytesLeft, tag) && readWord(file, bytesLeft, batchCount);
    // Every batch record takes at least 24 bytes.
    ok = ok && uint64_t(batchCount) * 24 <= bytesLeft;
    Array<Batch*> loaded;
    for (uint32_t i = 0; ok && i < batchCount; i++) {
        Batch* batch = createBatch();
        // Listed before it is read, so a batch that fails is deleted with the others below.
        loaded.add(batch);
        ok = batch->read(file, bytesLeft);
    }
    std::fclose(file);
    for (int i = 0; i < loaded.getCount(); i++) {
        if (ok) addBatch(loaded[i]);
        else delete loaded[i];
    }
    return ok;
}
