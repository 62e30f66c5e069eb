// The chess scene: whole frames on the GL context of a 1024 x 768 window,
// the frame's own CPU work without GL, and the time to load the scene.
// Needs a display (scripts/with-display.sh) and the data beside the binaries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "chess/app/ChessApp.h"
#include "chess/scene/OrbitingLight.h"
#include "chess/scene/PiecePlacement.h"
#include "platform/GLContext.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"

namespace {

const int WIDTH = 1024;
const int HEIGHT = 768;

// One window, context and loaded scene for the whole program.
struct Scene {
    Scene()
    {
        const char* bin = std::getenv("ZORVA_BIN_DIR");
        if (bin && chdir(bin) != 0) return;
        if (!initGLVideo()) return;
        setGLPixelFormat(PixelFormatRequest{8, 8, 8, 8, 24, 0}, 0);
        window = createGLWindow("bench", WIDTH, HEIGHT);
        context = window ? createGLContext(window) : nullptr;
        if (!context) return;
        loadExtensions(window);
        const auto start = std::chrono::steady_clock::now();
        app.renderer = new OpenGLRenderer(window, context);
        ready = app.init() && app.load();
        app.resetCamera();
        app.setViewport(WIDTH, HEIGHT);
        app.drawFrame();
        glFinish();
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    ChessApp app;
    NativeWindow* window = nullptr;
    void* context = nullptr;
    bool ready = false;
    double loadSeconds = 0;
};

Scene& scene()
{
    static Scene instance;
    return instance;
}

double threads()
{
    const char* value = std::getenv("LP_NUM_THREADS");
    return value ? std::atof(value) : 0;
}

void BM_ChessFrame(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no GL context or data (run with a display, ZORVA_BIN_DIR set)");
        return;
    }
    for (auto _ : state) {
        s.app.time += 1.0f / 60;
        s.app.drawFrame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["LP_NUM_THREADS"] = threads();
}
BENCHMARK(BM_ChessFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// What a frame computes itself: the light, the game's update and three
// passes of piece placements, with no GL calls.
void BM_FrameLogic(benchmark::State& state)
{
    ChessGame game;
    game.seedRandom(1);
    const mat4 projection = perspective(PI / 2, 0.75f, 1, 3000);
    float time = 0;
    float sink = 0;
    for (auto _ : state) {
        time += 1.0f / 60;
        const LightFrame light = computeLight(time, projection);
        game.update(time);
        for (int pass = 0; pass < 3; pass++) {
            const MoveAnimation animation = moveAnimation(game);
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++) {
                    if (game.at(x, y).kind == PIECE_EMPTY) continue;
                    const PieceParameters p = placementParameters(game.at(x, y).side, placePiece(game, animation, x, y));
                    sink += p.local[2][1];
                }
        }
        benchmark::DoNotOptimize(light);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) benchmark::DoNotOptimize(s.ready);
    state.counters["load+first frame ms"] = s.loadSeconds * 1000;
}
BENCHMARK(BM_LoadScene)->Iterations(1);

} // namespace
