#pragma once
// Joining a folder and a name with the platform's separator.
#include "core/String.h"

#ifdef _WIN32
constexpr const char* pathSeparator = "\\";
#else
constexpr const char* pathSeparator = "/";
#endif

// folder, the separator unless folder already ends with one, then name, whose
// '/' become the platform's separator; name alone for an empty folder.
String joinPath(const char* folder, const char* name);
