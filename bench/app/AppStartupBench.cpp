// Start-up of the screensaver to its first presented frame: processor timing,
// settings, the chess application's models, the fullscreen window and its GL
// context, the scene's resources and one frame (run under a display, from the
// directory that holds the data).
#include <benchmark/benchmark.h>

#include <chrono>

#include "chess/app/ChessApp.h"
#include "framework/MainWindow.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        ChessApp* app = new ChessApp;
        auto start = std::chrono::steady_clock::now();
        if (!app->InitInstance("/s") || !app->getMainWindow() || !app->getMainWindow()->isGraphicsReady()) {
            state.SkipWithError("the program did not start (display, data?)");
            delete app;
            return;
        }
        app->OnIdle(0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        app->getMainWindow()->onClose();
        app->ExitInstance();
        delete app;
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
