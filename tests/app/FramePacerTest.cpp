// The frame-rate limit's arithmetic.
#include <gtest/gtest.h>

#include "framework/FramePacer.h"

namespace {

TEST(FramePacer, WithoutAnIntervalEveryFrameIsDue)
{
    FramePacer pacer;
    for (double now : {0.0, 0.0, 0.001, 5.0}) EXPECT_EQ(pacer.wait(now), 0.0);
}

TEST(FramePacer, FramesStartOnceAnInterval)
{
    FramePacer pacer;
    pacer.setInterval(0.02);
    struct Step {
        double now;
        double wait;  // 0: the frame starts
    } steps[] = {
        {10.000, 0},       // the first frame is due at once
        {10.005, 0.015},   // too early: wait for 10.02
        {10.020, 0},       // on time
        {10.025, 0.015},
        {10.047, 0},       // a little late: the next is still due at 10.06
        {10.059, 0.001},
        {10.200, 0},       // far behind: no burst, the next is due at 10.22
        {10.210, 0.010},
        {10.220, 0},
    };
    for (const Step& step : steps) EXPECT_NEAR(pacer.wait(step.now), step.wait, 1e-9) << "at " << step.now;
}

TEST(FramePacer, NoIntervalMeansNone)
{
    FramePacer pacer;
    pacer.setInterval(-1);
    EXPECT_EQ(pacer.getInterval(), 0.0);
    EXPECT_EQ(pacer.wait(1), 0.0);
}

}  // namespace
