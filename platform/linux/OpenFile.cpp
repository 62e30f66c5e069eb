// Opening a file by its UTF-8 path on Linux.
#include "platform/OpenFile.h"

FILE* openFile(const char* path, const char* mode) { return path ? std::fopen(path, mode) : nullptr; }
