/*
 * Checks how the processor is identified and how fast its tick counter runs. For identification a
 * made-up cpuid function is passed to identifyCpuWith; it answers from two variables that the test
 * sets before the call, and the results are read from the shared texts cpuVendor and cpuBrand. The
 * tick rate is measured against the system's monotonic clock, and its arithmetic is checked apart
 * from that with fixed numbers in tickRate.
 */
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// A made-up processor: vendor "TestVendorAB", brand leaves up to highestExtended.
uint32_t highestStandard, highestExtended;

void fakeCpuid(uint32_t leaf, uint32_t regs[4])
{
    // Leaves not handled below answer with zeros.
    std::memset(regs, 0, 16);
    if (leaf == 0) {
        regs[0] = highestStandard;
        std::memcpy(&regs[1], "Test", 4);  // EBX
        std::memcpy(&regs[3], "Vend", 4);  // EDX
        // The vendor text reads EBX, EDX, ECX, so its last four letters go to regs[2] and not to
        // regs[3].
        std::memcpy(&regs[2], "orAB", 4);  // ECX
    } else if (leaf == 0x80000000u) {
        regs[0] = highestExtended;
    } else if (leaf >= 0x80000002u && leaf <= 0x80000004u) {
        // Sixteen characters and the zero that snprintf adds; only the sixteen are copied, so the
        // pieces join without a gap.
        char part[17];
        std::snprintf(part, sizeof part, "part%u-----------", leaf - 0x80000002u);
        std::memcpy(regs, part, 16);
    }
}

} // namespace

TEST(Timer, IdentifyFollowsTheReportedLeaves)
{
    // Each of the three brand leaves adds 16 characters: a highest leaf of 0x80000003 gives two
    // pieces. 0x7fffffff lies below the extended range, so there is no brand.
    struct Case {
        uint32_t standard, extended;
        const char* brand;
    } cases[] = {
        {1, 0x80000000u, ""},
        {1, 0x7fffffffu, ""},
        {1, 0x80000002u, "part0-----------"},
        {1, 0x80000003u, "part0-----------part1-----------"},
        {5, 0x80000008u, "part0-----------part1-----------part2-----------"},
        {0, 0x80000008u, ""},  // no standard leaf 1: stop after the vendor
    };
    for (const Case& c : cases) {
        highestStandard = c.standard;
        highestExtended = c.extended;
        // Left-over text shows that a processor without a brand empties cpuBrand instead of
        // leaving it as it was.
        std::strcpy(cpuBrand, "stale");
        identifyCpuWith(fakeCpuid);
        EXPECT_STREQ(cpuVendor, "TestVendorAB");
        EXPECT_STREQ(cpuBrand, c.brand) << std::hex << c.extended;
    }
}

TEST(Timer, RealProcessor)
{
    identifyCpu();
#if defined(__x86_64__)
    EXPECT_EQ(std::strlen(cpuVendor), 12u);
#endif
    // Three leaves of 16 characters are the longest brand.
    EXPECT_LE(std::strlen(cpuBrand), 48u);
}

TEST(Timer, MeasuredRateMatchesTheClock)
{
    uint64_t rate = measureCpuFrequency();
    ASSERT_GT(rate, 0u);
    timespec start, end, pause = {0, 100000000};
    clock_gettime(CLOCK_MONOTONIC, &start);
    uint64_t t0 = readTicks();
    nanosleep(&pause, nullptr);
    uint64_t t1 = readTicks();
    clock_gettime(CLOCK_MONOTONIC, &end);
    double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    // Time comes from the clock and not from the pause asked for, so a sleep that runs long does
    // no harm. The ratio may be off by a quarter.
    EXPECT_NEAR(double(t1 - t0) / seconds / double(rate), 1.0, 0.25);
}

TEST(Timer, RateOverAnyInterval)
{
    // The rate is ticks * referenceFrequency / referenceTicks: 3000000 * 1000000000 / 1000000 =
    // 3000000000. In the 10 s row the product is 3e19, beyond the 1.8e19 that 64 bits hold.
    struct Case {
        uint64_t ticks, referenceTicks, referenceFrequency, rate;
    } cases[] = {
        {3000000, 1000000, 1000000000, 3000000000},             // 1 ms of a 3 GHz counter
        {30000000000, 10000000000, 1000000000, 3000000000},     // 10 s: past where 64 bits wrap
        {10800000000000, 3600000000000, 1000000000, 3000000000}, // an hour's suspend
        {2999999999, 1000000000, 1000000000, 2999999999},       // the exact quotient, rounded down
        {24000000, 10000, 10000000, 24000000000},               // a 10 MHz reference
        {5, 0, 1000000000, 0},                                  // the reference did not move
        {UINT64_MAX, 1, 1000000000, UINT64_MAX},                // does not fit: the largest rate
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickRate(c.ticks, c.referenceTicks, c.referenceFrequency), c.rate) << c.ticks << " / " << c.referenceTicks;
}
