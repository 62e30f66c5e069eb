// The monotonic counter on Linux: clock_gettime in nanoseconds.
#include "platform/PerformanceCounter.h"

#include <ctime>

uint64_t readPerformanceCounter()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

uint64_t performanceFrequency() { return 1000000000u; }
