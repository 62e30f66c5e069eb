#pragma once
// Fetches a WGL or GL entry point into a typed pointer (a context must be current).
#include "platform/GLContext.h"

template <typename T>
void fetchEntry(T& entry, const char* name)
{
    entry = reinterpret_cast<T>(getGLProcAddress(name));
}
