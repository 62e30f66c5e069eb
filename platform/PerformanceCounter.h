#pragma once
// The platform's high-resolution monotonic counter, the reference of the tick rate.
#include <cstdint>

uint64_t readPerformanceCounter();
// Counts per second of readPerformanceCounter.
uint64_t performanceFrequency();
