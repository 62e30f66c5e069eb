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

TEST(FramePacer, APauseFollowsEachFrameHoweverLongItTook)
{
    FramePacer pacer;
    pacer.setInterval(0.01);  // the pause takes its place
    pacer.setPause(0.02);
    struct Step {
        double now;
        bool ends;    // the frame started before ends at now
        double wait;  // else: 0 when the frame starts
    } steps[] = {
        {10.000, false, 0},      // the first frame is due at once
        {10.001, false, 0.019},  // drawing: due a pause after its start, until it ends
        {10.050, true, 0},       // a slow frame ends
        {10.050, false, 0.020},  // then the whole pause
        {10.065, false, 0.005},
        {10.070, false, 0},
        {10.072, true, 0},       // a quick one
        {10.080, false, 0.012},
        {10.200, false, 0},      // late: one frame, no burst
        {10.201, false, 0.019},
    };
    for (const Step& step : steps) {
        if (step.ends) {
            pacer.frameEnded(step.now);
            continue;
        }
        EXPECT_NEAR(pacer.wait(step.now), step.wait, 1e-9) << "at " << step.now;
    }
}

TEST(FramePacer, NoIntervalMeansNone)
{
    FramePacer pacer;
    pacer.setInterval(-1);
    pacer.setPause(-1);
    EXPECT_EQ(pacer.getInterval(), 0.0);
    EXPECT_EQ(pacer.getPause(), 0.0);
    EXPECT_EQ(pacer.wait(1), 0.0);
    pacer.frameEnded(1);
    EXPECT_EQ(pacer.wait(1), 0.0);
}

}  // namespace
