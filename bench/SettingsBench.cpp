// Cost of one settings read and of writing changes to disk, against a file
// of the program's usual size (the preference table and the key bindings).
#include "platform/RegistryKey.h"

#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

struct SettingsFixture {
    SettingsFixture()
    {
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        key.create(SETTINGS_KEY);
        for (int i = 0; i < 25; i++) key.setDword(("Value" + std::to_string(i)).c_str(), uint32_t(i));
        key.close();
        key.open(SETTINGS_KEY);
    }
    TempDir dir;
    RegistryKey key;
};

void readDword(benchmark::State& state)
{
    SettingsFixture settings;
    uint32_t value = 0;
    for (auto _ : state) {
        settings.key.readDword("Value20", value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(readDword);

// Open, change and close: the changes reach the disk once, at the close.
void writeValues(benchmark::State& state)
{
    SettingsFixture settings;
    settings.key.close();
    const int changes = int(state.range(0));
    uint32_t value = 0;
    for (auto _ : state) {
        RegistryKey key;
        key.open(SETTINGS_KEY);
        for (int i = 0; i < changes; i++) key.setDword(("Value" + std::to_string(i)).c_str(), value++);
        key.close();
    }
}
BENCHMARK(writeValues)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
