// Renderer's vertex and fragment programs read from their files.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/OpenFile.h"
#include "renderer/Renderer.h"
#include "renderer/ResourceTable.h"

namespace {

// Reads a whole file into a new buffer; false when it cannot be opened or read.
bool readWholeFile(const char* fileName, char*& text, int& length)
{
    FILE* file = openFile(fileName, "rb");
    if (!file) return false;
    // Only a plain file's end is its size (a folder's is none).
    struct stat info;
    long size = -1;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::rewind(file);
    bool ok = size >= 0;
    text = ok ? static_cast<char*>(std::malloc(size_t(size) + 1)) : nullptr;
    if (ok) ok = text && std::fread(text, 1, size_t(size), file) == size_t(size);
    // Not part of the text; some drivers read program strings up to a terminator.
    if (ok) text[size] = '\0';
    std::fclose(file);
    if (!ok) {
        std::free(text);
        return false;
    }
    length = int(size);
    return true;
}

// Sends the whole file as the record's text; false when it cannot be read.
template <typename Record, typename Upload>
bool uploadFile(Record& record, const char* fileName, Upload upload)
{
    char* text = nullptr;
    if (!readWholeFile(fileName, text, record.length)) return false;
    record.text = text;
    upload(record);
    std::free(text);
    record.text = nullptr;
    return true;
}

}  // namespace

int Renderer::addFragmentShader(unsigned kind, const char* fileName)
{
    FragmentShader shader = {0, nullptr, 0, kind};
    createFragmentShader(shader);
    // Name 0 marks a free slot: nothing was made (no entry points for the kind).
    if (shader.name == 0) return -1;
    if (fileName && !uploadFile(shader, fileName, [this](FragmentShader& s) { uploadFragmentShader(s); })) {
        deleteFragmentShader(shader);
        return -1;
    }
    return insertFirstFree(fragmentShaders, shader);
}

int Renderer::addVertexShader(const char* fileName)
{
    VertexShader shader = {0, nullptr, 0};
    createVertexShader(shader);
    if (shader.name == 0) return -1;
    if (!fileName || !uploadFile(shader, fileName, [this](VertexShader& s) { uploadVertexShader(s); })) {
        deleteVertexShader(shader);
        return -1;
    }
    return insertFirstFree(vertexShaders, shader);
}
