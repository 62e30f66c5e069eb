// Time to load the largest demo playback accepts (DEMO_MAX_RECORDS records,
// 72 MB), from the page cache: the one frame that "demoplay" holds up.
#include "framework/Demo.h"

#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

void loadLargestDemo(benchmark::State& state)
{
    TempDir dir;
    const std::string path = dir.file("largest.dem");
    {
        // Distinct records, so that decoding does real work.
        std::ofstream out(path, std::ios::binary);
        std::string chunk;
        for (int r = 0; r < DEMO_MAX_RECORDS; r++) {
            const float fields[5] = {float(r), 1.5f, -float(r), 0.25f, float(r) * 1e-6f};
            chunk.append(reinterpret_cast<const char*>(fields), sizeof fields);
            if (chunk.size() >= (1 << 20)) {
                out << chunk;
                chunk.clear();
            }
        }
        out << chunk;
    }
    Demo demo;
    for (auto _ : state) {
        if (!demo.load(path.c_str())) state.SkipWithError("the largest demo did not load");
        benchmark::DoNotOptimize(demo.demoRecords);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DEMO_MAX_RECORDS) * 20);
}
BENCHMARK(loadLargestDemo)->Unit(benchmark::kMillisecond);

}  // namespace
