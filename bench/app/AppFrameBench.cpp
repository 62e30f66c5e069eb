// The framework's own cost per frame, without a scene or a GL driver: frame
// timing, free flight, the overlay bookkeeping and, with a window, the event
// peek that the main loop makes before each frame (run under a display).
#include <benchmark/benchmark.h>

#include "framework/BaseApp.h"
#include "platform/Timer.h"
#include "platform/EventPump.h"
#include "platform/NativeWindow.h"
#include "framework/MainWindow.h"

namespace {

// Draws nothing and presents nothing; the window, when there is one, has no GL context.
class BareApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
    bool initAPI(MainWindow* window, int, bool, int) override { return window->createNativeWindow() != nullptr; }
    bool exitAPI(MainWindow*) override { return true; }
    void setViewport(int, int) override {}
    void beginFrame() override {}
    bool drawFrame() override { return true; }
    void endFrame() override {}
};

void prepare(BareApp& app)
{
    app.startFrameClock(measureCpuFrequency());
    app.view[0] = app.view[5] = app.view[10] = app.view[15] = 1;
    app.keys[app.bindings.forwardsKey] = app.keys[app.bindings.rightKey] = true;  // free flight at work
}

void BM_FrameWithoutWindow(benchmark::State& state)
{
    BareApp app;
    prepare(app);
    long idleCount = 0;
    for (auto _ : state) benchmark::DoNotOptimize(app.OnIdle(idleCount++));
    benchmark::DoNotOptimize(app.cameraPosition);
}
BENCHMARK(BM_FrameWithoutWindow);

void BM_LoopTurnWithWindow(benchmark::State& state)
{
    if (!initVideoAndEvents()) {
        state.SkipWithError("no display");
        return;
    }
    BareApp app;
    prepare(app);
    app.openMainWindow(RESTART_WINDOWED);
    long idleCount = 0;
    for (auto _ : state) {
        while (eventWaiting()) pumpEvent(app.getMainWindow());
        benchmark::DoNotOptimize(app.OnIdle(idleCount++));
    }
    app.getMainWindow()->onClose();
}
BENCHMARK(BM_LoopTurnWithWindow);

}  // namespace
