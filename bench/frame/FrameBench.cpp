// Draws a fixed number of frames through the real main loop, fullscreen,
// and prints the medians of frame time, time inside GL calls, the
// project's own time outside the driver and the GL calls per frame.
//   zorva-frame-bench [--scene chess|empty] [--frames N] [--warmup N] [--step S] [--fps] [--calls]
//                     [--redundant] [--constant-programs] [--constant-program TEXT] [--no-pieces]
//                     [--save N FILE.png]...
// --scene empty is the framework alone (a frame that draws nothing);
// --step S shows the scene S seconds further each frame (default 1/30;
// 0: as the clock goes); --fps shows the frame-rate overlay; --calls lists
// the calls per entry point; --redundant counts the state calls that change
// nothing (an enable of what is enabled, a bind of what is bound);
// --constant-programs gives every fragment program a constant colour instead,
// --constant-program TEXT only those whose text holds TEXT (their opening
// comment names their pass: "Lit piece pass", "Board pass", "Depth pass",
// "Flattened shadows"), and --no-pieces leaves the pieces out, to see what
// the rest of a frame costs; --save N FILE writes frame N (warm-up frames
// count from 0) as a PNG file, for looking at, not for measuring.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/frame/MeasuredApp.h"
#include "chess/app/ChessApp.h"
#include "platform/Timer.h"

namespace {

// The framework alone: the frame draws nothing.
class EmptyApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
    bool drawFrame() override { return true; }
};

// The chess scene playing the same game every run.
class SeededChessApp : public ChessApp {
public:
    bool init() override
    {
        const bool ok = ChessApp::init();
        game.seedRandom(1);
        return ok;
    }
};

struct Options {
    bool chess = true;
    int frames = 300;
    int warmup = 30;
    float step = 1.0f / 30;
    bool fps = false;
    bool calls = false;
    bool redundant = false;
    FrameStrip strip;
    std::vector<std::pair<int, std::string>> saves;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--scene") && value) {
            options.chess = !std::strcmp(value, "chess");
            if (!options.chess && std::strcmp(value, "empty")) return false;
            i++;
        } else if (!std::strcmp(a, "--frames") && value) {
            options.frames = std::atoi(value);
            i++;
        } else if (!std::strcmp(a, "--warmup") && value) {
            options.warmup = std::atoi(value);
            i++;
        } else if (!std::strcmp(a, "--step") && value) {
            options.step = float(std::atof(value));
            i++;
        } else if (!std::strcmp(a, "--fps")) {
            options.fps = true;
        } else if (!std::strcmp(a, "--calls")) {
            options.calls = true;
        } else if (!std::strcmp(a, "--redundant")) {
            options.redundant = true;
        } else if (!std::strcmp(a, "--constant-programs")) {
            options.strip.constantPrograms = true;
        } else if (!std::strcmp(a, "--constant-program") && value && *value) {
            options.strip.constantPrograms = true;
            options.strip.programsContaining = value;
            i++;
        } else if (!std::strcmp(a, "--no-pieces")) {
            options.strip.noPieces = true;
        } else if (!std::strcmp(a, "--save") && value && i + 2 < argc) {
            options.saves.emplace_back(std::atoi(value), argv[i + 2]);
            i += 2;
        } else {
            return false;
        }
    }
    return options.frames > 0 && options.warmup >= 0 && options.step >= 0;
}

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

template <class App>
int measure(const Options& options, double mainStart)
{
    const uint64_t ticksPerSecond = measureCpuFrequency();
    if (ticksPerSecond == 0) {
        std::fprintf(stderr, "the time-stamp counter could not be timed\n");
        return 1;
    }
    const double nsPerTick = 1e9 / double(ticksPerSecond);
    auto app = std::make_unique<MeasuredApp<App>>(mainStart, options.warmup, options.frames, nsPerTick, options.step);
    app->checkRedundant = options.redundant;
    app->strip = options.strip;
    if (!app->InitInstance("")) return app->getExitCode() ? app->getExitCode() : 1;
    app->showFps = options.fps;
    app->saves = options.saves;
    app->Run();
    // Video stays up until the process ends, so that the leak checker can
    // still name the graphics libraries of its reports.

    const std::vector<FrameSample> frames = app->completeFrames();
    if (int(frames.size()) < options.frames) {
        std::fprintf(stderr, "the program closed after %zu of %d measured frames\n", frames.size(), options.frames);
        return 1;
    }
    const std::string& only = options.strip.programsContaining;
    if (options.strip.constantPrograms && constantProgramsLoaded() == 0) {
        std::string why = "no fragment program was given the constant one";
        if (!only.empty()) why += ": none holds \"" + only + "\"";
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const GLHookCost cost = measureGLHookCost();
    const StartupTimes& s = app->startup;

    std::string constant;
    if (options.strip.constantPrograms)
        constant = only.empty() ? ", fragment programs writing a constant"
                                : ", fragment programs holding \"" + only + "\" writing a constant";
    std::printf("scene %s%s%s, %dx%d, %ld cores, LP_NUM_THREADS=%s, LIBGL_ALWAYS_SOFTWARE=%s, overlay %s\n",
                options.chess ? "chess" : "empty (framework alone)", constant.c_str(),
                options.strip.noPieces ? ", no pieces" : "", app->width, app->height,
                sysconf(_SC_NPROCESSORS_ONLN), environment("LP_NUM_THREADS"), environment("LIBGL_ALWAYS_SOFTWARE"),
                options.fps ? "on" : "off");
    std::printf("GL renderer %s; CPU %s\n", app->rendererName.c_str(), cpuBrand[0] ? cpuBrand : cpuVendor);
    if (options.step > 0) std::printf("scene time: %.4f s a frame, fixed\n", options.step);
    else std::printf("scene time: the clock's\n");
    std::printf("start-up from main: first frame presented at %.1f ms (init %.1f, initAPI %.1f, load %.1f; "
                "first frame began at %.1f and took %.1f)\n",
                s.firstFrame / 1e6, s.init / 1e6, s.initAPI / 1e6, s.load / 1e6, s.firstFrameStart / 1e6,
                (s.firstFrame - s.firstFrameStart) / 1e6);
    std::printf("GL call hook cost per call: %.0f ticks outside its timed window (taken off own code), %.0f inside\n",
                cost.outsideTicks, cost.insideTicks);
    std::printf("after %d warm-up frames, ", options.warmup);
    printFrameSummary(stdout, frames, cost.outsideTicks * nsPerTick);
    const double cpuMs = app->processCpu / 1e6 / double(options.frames);
    const double cores = app->measureWall > 0 ? app->processCpu / app->measureWall : 0;
    std::printf("process CPU time per frame, all threads: %.2f ms (%.2f cores busy)\n", cpuMs, cores);
    std::printf("RESULT cpu_ms=%.2f cores=%.2f\n", cpuMs, cores);
    std::printf("RESULT startup_ms=%.1f\n", s.firstFrame / 1e6);
    if (options.calls) {
        std::printf("GL calls per frame by entry point:\n");
        printMarkedGLCalls(stdout, options.frames, nsPerTick);
    }
    if (options.redundant) {
        std::printf("GL state calls per frame that change nothing (times above include the checks):\n");
        printRedundantState(stdout, options.frames);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const double mainStart = nowNs();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--scene chess|empty] [--frames N] [--warmup N] [--step S] [--fps] [--calls] [--redundant] [--constant-programs] [--constant-program TEXT] [--no-pieces] [--save N FILE.png]...\n", argv[0]);
        return 2;
    }
    return options.chess ? measure<SeededChessApp>(options, mainStart) : measure<EmptyApp>(options, mainStart);
}
