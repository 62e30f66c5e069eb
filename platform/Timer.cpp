// The processor's tick counter, its measured rate and its names.
#include "platform/Timer.h"

#include <cstring>

#include "platform/PerformanceCounter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define ZORVA_X86 1
#endif

char cpuVendor[13];
char cpuBrand[49];

uint64_t readTicks()
{
#ifdef ZORVA_X86
    return __rdtsc();
#else
    return readPerformanceCounter();
#endif
}

uint64_t measureCpuFrequency()
{
    uint64_t frequency = performanceFrequency();
    uint64_t c0 = readPerformanceCounter();
    uint64_t t0 = readTicks();
    // The volatile counter keeps the compiler from removing the empty loop.
    for (volatile uint32_t i = 0; i < 1000000; i = i + 1) {
    }
    uint64_t c1 = readPerformanceCounter();
    uint64_t t1 = readTicks();
    return tickRate(t1 - t0, c1 - c0, frequency);
}

uint64_t tickRate(uint64_t ticks, uint64_t referenceTicks, uint64_t referenceFrequency)
{
    // Otherwise 2,000,000 ticks over 1,000,000 reference ticks at 1 GHz give 2,000,000,000 per
    // second.
    if (referenceTicks == 0) return 0;
    // The product takes 128 bits: in 64 it wraps past 1.8e10 ticks at a 1 GHz reference,
    // a few seconds of a GHz counter, as when the process is stopped during the measurement.
    const unsigned __int128 rate = (unsigned __int128)ticks * referenceFrequency / referenceTicks;
    return rate > UINT64_MAX ? UINT64_MAX : (uint64_t)rate;
}

void identifyCpuWith(CpuidFunction cpuid)
{
    cpuVendor[0] = 0;
    cpuBrand[0] = 0;
    uint32_t regs[4];
    cpuid(0, regs);
    // CPUID leaf 0 spells the vendor in the order EBX, EDX, ECX, hence indices 1, 3, 2.
    std::memcpy(cpuVendor, &regs[1], 4);
    std::memcpy(cpuVendor + 4, &regs[3], 4);
    std::memcpy(cpuVendor + 8, &regs[2], 4);
    cpuVendor[12] = 0;
    if (regs[0] < 1) return;

    cpuid(0x80000000u, regs);
    uint32_t highest = regs[0];
    if (highest < 0x80000002u) return;
    size_t length = 0;
    for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u && leaf <= highest; leaf++) {
        cpuid(leaf, regs);
        std::memcpy(cpuBrand + length, regs, 16);
        length += 16;
        // Three leaves of 16 bytes put the last terminator at index 48, the buffer's end.
        cpuBrand[length] = 0;
    }
}

#ifdef ZORVA_X86
static void processorCpuid(uint32_t leaf, uint32_t regs[4]) { __cpuid(leaf, regs[0], regs[1], regs[2], regs[3]); }
#endif

void identifyCpu()
{
#ifdef ZORVA_X86
    identifyCpuWith(processorCpuid);
#else
    cpuVendor[0] = 0;
    cpuBrand[0] = 0;
#endif
}
