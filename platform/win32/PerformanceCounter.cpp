// The monotonic counter on Windows: QueryPerformanceCounter.
#include "platform/PerformanceCounter.h"

#include <windows.h>

// Reads the system's tick count and its rate; a difference of two counts divided by
// performanceFrequency gives seconds.
uint64_t readPerformanceCounter()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return uint64_t(count.QuadPart);
}

uint64_t performanceFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return uint64_t(frequency.QuadPart);
}
