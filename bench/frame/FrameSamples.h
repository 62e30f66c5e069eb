#pragma once
// Per-frame measurements of a measured run and their summary.
#include <cstdint>
#include <cstdio>
#include <vector>

// One frame, in nanoseconds unless named otherwise.
struct FrameSample {
    double interval;  // from this frame's start to the next one's
    double onIdle;    // inside OnIdle
    double cpu;       // the main thread's CPU time inside OnIdle
    double gl;        // inside GL calls
    double swap;      // presenting the frame
    uint64_t glCalls;
};

// Start-up phases, nanoseconds from the start of main.
struct StartupTimes {
    double init = 0;       // duration of init()
    double initAPI = 0;    // duration of initAPI (context, extensions)
    double load = 0;       // duration of load() (uploads, programs)
    double firstFrameStart = 0; // when the first frame began
    double firstFrame = 0;      // when the first frame was presented
};

// The value below which a fraction q of the values lie (q = 0.5: the median).
double quantile(std::vector<double> values, double q);

// Prints the summary of the frames: medians of every quantity, frame rate,
// the project's own time outside the GL driver, with hookOutsideNs (the
// hooks' own cost per call outside their timed window) taken off it.
void printFrameSummary(FILE* out, const std::vector<FrameSample>& frames, double hookOutsideNs);
