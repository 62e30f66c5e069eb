// The windowed interface's costs: one interface frame over the scene (menu
// bar alone, with the console and a long log, with the controls dialog), and
// the console's "list" over a settings file of typical size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "framework/BaseApp.h"
#include "platform/NativeWindow.h"
#include "platform/RegistryKey.h"
#include "support/TempDir.h"
#include "ui/ConsoleInterpreter.h"
#include "ui/MainMenu.h"
#include "ui/imgui/ImGuiView.h"
#include "framework/ConsoleSystem.h"
#include "framework/MainWindow.h"
#include "ui/UserInterface.h"

namespace {

// Times the drawing of the windowed interface in three states, and the console's "list" command
// over a generated settings key. Both benchmarks set XDG_CONFIG_HOME to a temporary directory
// before they create the app or the key. The frame benchmark goes through a real window and its
// command handlers, while the list benchmark needs only a console host that does nothing.
class WindowApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
};

class QuietHost : public ConsoleHost {
public:
    void toggleConsole() override {}
    void quit() override {}
    bool processCommand(const char*, String&) override { return false; }
};

// These travel as benchmark arguments and come back through state.range(0); MENU_ONLY matches
// neither branch of the set-up.
enum Shown { MENU_ONLY, CONSOLE, DIALOG };

void BM_InterfaceFrame(benchmark::State& state)
{
    if (!initVideoAndEvents()) {
        state.SkipWithError("no display");
        return;
    }
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    WindowApp app;
    app.setInterfaceViews(makeImGuiView);
    app.openMainWindow(RESTART_WINDOWED);
    MainWindow& window = *app.getMainWindow();
    if (state.range(0) == CONSOLE) {
        window.toggleConsole();
        // Twenty runs of "help" build up the long log. The input text is written afresh before
        // each run.
        for (int i = 0; i < 20; i++) {
            std::snprintf(window.getUserInterface()->console.input, sizeof window.getUserInterface()->console.input, "help");
            window.getUserInterface()->console.runInputLine();
        }
    } else if (state.range(0) == DIALOG) {
        window.onCommand(ID_CONFIGURE_CONTROLS);
    }
    // One draw before the loop keeps work done only on the first draw out of the timing.
    window.drawUserInterface();
    for (auto _ : state) window.drawUserInterface();
    window.onClose();
}
BENCHMARK(BM_InterfaceFrame)->Arg(MENU_ONLY)->Arg(CONSOLE)->Arg(DIALOG)->Unit(benchmark::kMicrosecond);

void BM_ConsoleList(benchmark::State& state)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    {
        // The inner scope destroys the key before the timed loop starts.
        RegistryKey key;
        key.create(SETTINGS_KEY);
        for (int i = 0; i < state.range(0); i++) {
            char name[32];
            std::snprintf(name, sizeof name, "Value%d", i);
            key.setDword(name, uint32_t(i));
        }
    }
    QuietHost host;
    for (auto _ : state) {
        // A fresh log on each pass keeps output from piling up, so later passes do the same work
        // as the first.
        String log;
        runConsoleLine("list", log, host, registryConsole());
        benchmark::DoNotOptimize(log.getLength());
    }
}
BENCHMARK(BM_ConsoleList)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
