// Cost of one settings read and one settings write against a file of the
// program's usual size (the preference table and the key bindings).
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

void setDword(benchmark::State& state)
{
    SettingsFixture settings;
    uint32_t value = 0;
    for (auto _ : state) settings.key.setDword("Value20", value++);
}
BENCHMARK(setDword)->Unit(benchmark::kMicrosecond);

} // namespace
