#pragma once
// The processor's tick counter, its measured rate, and its names.
#include <cstdint>

extern char cpuVendor[13];
extern char cpuBrand[49];  // empty when the processor reports none

// The time-stamp counter; elsewhere than x86-64 the monotonic clock in ns.
uint64_t readTicks();
// Ticks per second, measured against the monotonic clock over a short busy wait.
uint64_t measureCpuFrequency();
// ticks counted while a reference clock of referenceFrequency Hz advanced referenceTicks, per second;
// 0 when the reference did not advance, the largest value when the rate does not fit.
uint64_t tickRate(uint64_t ticks, uint64_t referenceTicks, uint64_t referenceFrequency);
// Fills cpuVendor and cpuBrand.
void identifyCpu();

// identifyCpu over a given CPUID: fills regs with EAX, EBX, ECX, EDX of a leaf.
using CpuidFunction = void (*)(uint32_t leaf, uint32_t regs[4]);
void identifyCpuWith(CpuidFunction cpuid);
