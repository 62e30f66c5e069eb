#pragma once
// Opening a file by its path, kept as UTF-8 like every path of the program.
#include <cstdio>

// fopen with its modes; on Windows the path reaches the system as wide
// characters, so a folder name outside the code page still opens. Null
// when the path is null or the file does not open.
FILE* openFile(const char* path, const char* mode);
