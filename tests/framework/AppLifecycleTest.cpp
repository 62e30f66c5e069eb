// Start and end of the application: command-line switches and key bindings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Environment.h"
#include "app/TestApp.h"
#include "platform/RegistryKey.h"
#include "support/TempDir.h"
#include "ui/UserInterface.h"

namespace {

// Googletest builds a new fixture object for each test, so the settings directory and the
// environment changes belong to one test and stored bindings do not carry over.
class AppLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are redirected because a program following the XDG rules falls back to
        // .config under HOME when XDG_CONFIG_HOME is not set.
        env.set("XDG_CONFIG_HOME", config.path().string());
        env.set("HOME", config.path().string());
        char here[PATH_MAX];
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
        startDirectory = here;
    }
    // The working directory belongs to the whole process, so a test that moves to "/" would
    // otherwise leave the tests after it there.
    void TearDown() override { ASSERT_EQ(chdir(startDirectory.c_str()), 0); }

    // Reads a setting back through a fresh key. The marker in missing comes back when the key does
    // not open or the value is absent, which tells "not stored" apart from a stored 0.
    uint32_t stored(const char* name, uint32_t missing = 0xdeadbeef)
    {
        RegistryKey key;
        uint32_t value = missing;
        if (key.open(SETTINGS_KEY) == REGISTRY_OK) key.readDword(name, value);
        return value;
    }

    // Members are destroyed in reverse order, so env goes before the directory that its variables
    // name.
    TempDir config;
    Environment env;
    std::string startDirectory;
};

}  // namespace

TEST_F(AppLifecycle, PreviewEndsAtOnceWithBindingsFromTheSettings)
{
    {
        // The inner block ends the key's lifetime before the application reads the settings. Only
        // two values are stored, so the other bindings show the defaults.
        RegistryKey key;
        ASSERT_EQ(key.create(SETTINGS_KEY), REGISTRY_OK);
        key.setDword("LeftKey", 'A');
        key.setDword("ConsoleKey", 192);
    }
    // Starting away from the executable's directory makes a data lookup that depends on the
    // working directory fail below.
    ASSERT_EQ(chdir("/"), 0);
    TestApp app;
    EXPECT_EQ(app.InitInstance("/p"), 0);
    EXPECT_EQ(app.bindings.leftKey, 'A');
    EXPECT_EQ(app.bindings.consoleKey, 192);
    EXPECT_EQ(app.bindings.rightKey, 39);  // missing values keep their defaults
    EXPECT_EQ(app.bindings.demoToggleKey, 70);
    EXPECT_EQ(app.initAPICalls, 0);
    EXPECT_EQ(app.getMainWindow(), nullptr);

    // The working directory stays where the run started; data files are
    // found in the executable's directory.
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
    EXPECT_STREQ(here, "/");
    std::string found = app.dataFile("app_test").getText();
    // An empty result fails here too: index 0 of an empty std::string is the terminating null
    // character.
    EXPECT_EQ(found[0], '/') << found;
    EXPECT_TRUE(std::filesystem::exists(found)) << found;
}

TEST_F(AppLifecycle, ConfigureShowsTheInformationAndEnds)
{
    // With no display to open, the information has to arrive as text on stderr.
    env.unset("DISPLAY");
    env.unset("WAYLAND_DISPLAY");
    TestApp app;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.InitInstance("/c:1234"), 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Info: A screen saver by Zorva.\n\n"), std::string::npos) << said;
    // The same web address as the About box.
    std::string about = aboutText();
    // The 5 skips the label "Web: " itself; web then runs to the end of the About text, so
    // whatever follows the address there must match as well.
    std::string web = about.substr(about.find("Web: ") + 5);
    EXPECT_NE(said.find("\n\n" + web), std::string::npos) << said;
    EXPECT_EQ(app.getMainWindow(), nullptr);
}

TEST_F(AppLifecycle, WithoutADisplayTheRunFailsWithAMessage)
{
    env.unset("DISPLAY");
    env.unset("WAYLAND_DISPLAY");
    TestApp app;
    ::testing::internal::CaptureStderr();
    // InitInstance returns 0 for a failed start as well as for a finished preview; only
    // getExitCode tells them apart.
    EXPECT_EQ(app.InitInstance("/s"), 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Error: Could not open a display"), std::string::npos) << said;
    EXPECT_EQ(said.find(": ,"), std::string::npos) << "the reason follows the colon directly: " << said;
    EXPECT_EQ(app.getExitCode(), 1);
    EXPECT_EQ(app.initAPICalls, 0);
}

// The message names the display that was tried, and nothing else is said
// first (libwayland complains when asked without a runtime directory).
TEST_F(AppLifecycle, WithoutADisplayTheMessageNamesTheDisplayTried)
{
    // A null display or wayland means that the variable is unset for that case.
    struct Case {
        const char* display;
        const char* wayland;
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, nullptr, "Could not open a display: no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"},
        {":4093", nullptr, "Could not open a display: the X display \":4093\" does not answer"},
        {nullptr, "zorva-none", "Could not open a display: the Wayland display \"zorva-none\" does not answer"},
        {":4093", "zorva-none",
         "Could not open a display: neither the X display \":4093\" nor the Wayland display \"zorva-none\" answers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Constructed anew in each pass, on top of the fixture's env, so each case states all four
        // variables itself.
        Environment settings;
        settings.unset("XDG_RUNTIME_DIR");
        // SDL_VIDEODRIVER forces SDL to one video driver, which could keep it from trying the
        // display that the case names.
        settings.unset("SDL_VIDEODRIVER");
        if (c.display) settings.set("DISPLAY", c.display); else settings.unset("DISPLAY");
        if (c.wayland) settings.set("WAYLAND_DISPLAY", c.wayland); else settings.unset("WAYLAND_DISPLAY");
        TestApp app;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app.InitInstance("/s"), 0);
        std::string said = ::testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: any output before "Error: " fails it.
        EXPECT_EQ(said.rfind(std::string("Error: ") + c.reason, 0), 0u) << said;
        EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
        EXPECT_EQ(app.getExitCode(), 1);
    }
}

// ExitInstance runs without InitInstance here, so what it stores comes from the fields as
// constructed plus the three changes below.
TEST_F(AppLifecycle, ExitWritesTheTenStoredBindings)
{
    TestApp app;
    app.bindings.leftKey = 'J';
    app.bindings.showFpsKey = 'P';
    app.bindings.demoToggleKey = 'G';
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(stored("LeftKey"), uint32_t('J'));
    EXPECT_EQ(stored("ShowFpsKey"), uint32_t('P'));
    EXPECT_EQ(stored("ConsoleKey"), 9u);
    EXPECT_EQ(stored("ScreenshotKey"), 120u);
    // The demo toggle was changed above but is not stored, so the marker comes back.
    EXPECT_EQ(stored("DemoToggleKey"), 0xdeadbeefu);

    uint32_t count = 0, longestName = 0, longestData = 0;
    RegistryKey key;
    ASSERT_EQ(key.open(SETTINGS_KEY), REGISTRY_OK);
    key.queryInfo(count, longestName, longestData);
    // The exact count catches a value written under a name that is not checked above.
    EXPECT_EQ(count, 10u);
}
