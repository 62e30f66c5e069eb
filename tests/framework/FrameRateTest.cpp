// The frame-rate ring and the value the overlay shows.
#include <gtest/gtest.h>

#include "framework/FrameRate.h"

TEST(FrameRate, FifteenDistinctSamplesGiveTheirMedian)
{
    FrameRateRing ring;
    const float rates[15] = {70, 10, 150, 30, 90, 50, 130, 20, 110, 40, 60, 140, 80, 120, 100};
    for (float r : rates) ring.add(r);
    EXPECT_EQ(ring.select(), 80.0f);
    EXPECT_EQ(ring.shown(), 80);
    EXPECT_EQ(ring.position, 0);  // wrapped from 14 to 0
}

TEST(FrameRate, EqualSamplesCountOnceAndZerosNever)
{
    FrameRateRing ring;
    for (int i = 0; i < 5; i++) ring.add(60);
    for (int i = 1; i <= 8; i++) ring.add(float(i));
    // Distinct positives: 1..8 and 60; the eighth smallest is 8.
    EXPECT_EQ(ring.select(), 8.0f);
}

TEST(FrameRate, FewerThanEightRatesShowTheHighest)
{
    FrameRateRing ring;
    EXPECT_EQ(ring.select(), 1e30f);
    EXPECT_EQ(ring.shown(), 0);
    ring.add(59.6f);
    ring.add(0);  // a frame too short to time
    ring.add(30.2f);
    EXPECT_EQ(ring.select(), 1e30f);
    EXPECT_EQ(ring.shown(), 60);
}

TEST(FrameRate, OldSamplesAreOverwritten)
{
    FrameRateRing ring;
    for (int i = 0; i < 15; i++) ring.add(1000);
    for (int i = 0; i < 15; i++) ring.add(float(i + 1));
    EXPECT_EQ(ring.shown(), 8);
}
