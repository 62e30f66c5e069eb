// Loading the board texture as the renderer does, with its mip chain.
#include "assets/Image.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void loadBoard(benchmark::State& state)
{
    const char* dir = std::getenv("ZORVA_BIN_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/Textures/ChessBoard4.dds";
    for (auto _ : state) {
        Image image;
        if (!image.load(path.c_str(), true, MIPMAPS_CREATE)) {
            state.SkipWithError(("cannot load " + path).c_str());
            break;
        }
        benchmark::DoNotOptimize(image.pixels);
    }
}
BENCHMARK(loadBoard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
