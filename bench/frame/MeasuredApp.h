#pragma once
// An application run under measurement: times its start-up phases and
// every frame of the real main loop, and closes its window after a fixed
// number of frames. With a time step, frame n shows the scene at n steps,
// whatever the clock says, so that every run draws the same frames.
#include <time.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "bench/frame/FrameSamples.h"
#include "bench/frame/GLCallHooks.h"
#include "bench/frame/RedundantState.h"
#include "bench/frame/StrippedFrame.h"
#include "framework/MainWindow.h"

inline double clockNs(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

inline double nowNs() { return clockNs(CLOCK_MONOTONIC); }

template <class App>
class MeasuredApp : public App {
public:
    // Frames are counted after warmup frames; the window closes after both.
    MeasuredApp(double mainStart, int warmup, int count, double nsPerTick, float step)
        : mainStart(mainStart), warmup(warmup), count(count), nsPerTick(nsPerTick), step(step)
    {
        frames.reserve(size_t(count));
    }

    bool init() override
    {
        const double start = nowNs();
        const bool ok = App::init();
        startup.init = nowNs() - start;
        return ok;
    }

    bool initAPI(MainWindow* window, int fsaaLevel, bool fullscreen, int refreshRate) override
    {
        const double start = nowNs();
        const bool ok = App::initAPI(window, fsaaLevel, fullscreen, refreshRate);
        routeGLExtensionTable();
        if (checkRedundant) checkRedundantState();
        stripFrame(strip);
        createdWindow = window;
        startup.initAPI = nowNs() - start;
        return ok;
    }

    bool load() override
    {
        const double start = nowNs();
        const bool ok = App::load();
        startup.load = nowNs() - start;
        const GLubyte* name = glGetString(GL_RENDERER);
        rendererName = name ? reinterpret_cast<const char*>(name) : "";
        if (createdWindow) createdWindow->getClientSize(width, height);
        return ok;
    }

    void updateControls() override
    {
        App::updateControls();
        if (step > 0) {
            this->frameTime = step;
            this->time = step * float(seen);
        }
    }

    int OnIdle(long idleCount) override
    {
        const double start = nowNs();
        if (!frames.empty() && frames.back().interval == 0) frames.back().interval = start - frameStart;
        if (seen == warmup) {
            markGLCallsStart();
            markRedundantStart();
            measuring = true;
            processCpu = clockNs(CLOCK_PROCESS_CPUTIME_ID);
            measureStart = start;
        }
        frameStart = start;
        if (startup.firstFrameStart == 0) startup.firstFrameStart = start - mainStart;
        const double cpuStart = clockNs(CLOCK_THREAD_CPUTIME_ID);
        const GLCallTotals before = glCallTotals();
        swapNs = 0;

        const int result = App::OnIdle(idleCount);

        const GLCallTotals after = glCallTotals();
        const double end = nowNs();
        if (startup.firstFrame == 0) startup.firstFrame = end - mainStart;
        if (measuring && int(frames.size()) < count) {
            FrameSample sample;
            sample.interval = 0;
            sample.onIdle = end - start;
            sample.cpu = clockNs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
            sample.gl = double(after.ticks - before.ticks) * nsPerTick;
            sample.swap = swapNs;
            sample.glCalls = after.calls - before.calls;
            frames.push_back(sample);
            if (int(frames.size()) == count) {
                markGLCallsEnd();
                markRedundantEnd();
                processCpu = clockNs(CLOCK_PROCESS_CPUTIME_ID) - processCpu;
                measureWall = end - measureStart;
            }
        }
        // One more frame starts after the last sample, to close its interval.
        if (++seen == warmup + count + 1 && this->getMainWindow()) this->getMainWindow()->postClose();
        return result;
    }

    void endFrame() override
    {
        for (const auto& save : saves)
            if (save.first == seen && !this->savePicture(save.second.c_str(), width, height))
                std::fprintf(stderr, "could not save %s\n", save.second.c_str());
        const double start = nowNs();
        App::endFrame();
        swapNs = nowNs() - start;
    }

    // Frames whose interval is known.
    std::vector<FrameSample> completeFrames() const
    {
        std::vector<FrameSample> result;
        for (const FrameSample& f : frames)
            if (f.interval > 0) result.push_back(f);
        return result;
    }

    // Frames (counted from 0, warm-up included) saved as PNG files before they are presented.
    std::vector<std::pair<int, std::string>> saves;
    // Set before InitInstance: count state calls that change nothing.
    bool checkRedundant = false;
    FrameStrip strip;
    StartupTimes startup;
    // CPU time of the whole process (all threads) and wall time over the measured frames.
    double processCpu = 0;
    double measureWall = 0;
    std::string rendererName;
    int width = 0;
    int height = 0;

private:
    MainWindow* createdWindow = nullptr;  // the window being created, before mainWindow is set
    double mainStart;
    int warmup;
    int count;
    double nsPerTick;
    float step;
    std::vector<FrameSample> frames;
    int seen = 0;
    bool measuring = false;
    double frameStart = 0;
    double measureStart = 0;
    double swapNs = 0;
};
