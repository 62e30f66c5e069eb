// Cost of one settings read and of writing changes to disk, against a file
// of the program's usual size (the preference table and the key bindings),
// and of parsing files far larger than that.
#include "platform/RegistryKey.h"
#include "platform/SettingsText.h"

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

// Parsing a key of n distinct DWORD values.
void parseValues(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n";
    for (int i = 0; i < count; i++) text += "\"Value" + std::to_string(i) + "\"=dword:00000001\n";
    for (auto _ : state) {
        SettingsDocument document;
        bool parsed = parseSettings(text, document);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(parseValues)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
