// The command line: Windows host switches and XScreenSaver hack options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CommandLine.h"

namespace {

// The program name goes in front because parseLaunch takes a whole argv. hostWindow plays the part
// of the XSCREENSAVER_WINDOW variable, with null for unset.
LaunchRequest parse(std::vector<const char*> args, const char* hostWindow = nullptr)
{
    args.insert(args.begin(), "zorva-chess");
    return parseLaunch(int(args.size()), args.data(), hostWindow);
}

}  // namespace

// An id is decimal or 0x-prefixed hexadecimal, is not zero and fills the entire text. Signs and
// leading blanks, which strtoul would accept, are refused. X resource ids keep their top three
// bits clear, so 0x20000000, which is 2 to the 29th, is too large.
TEST(CommandLine, WindowIds)
{
    struct Case {
        const char* text;
        bool valid;
        unsigned long id;
    } cases[] = {
        {"12345", true, 12345},   {"0x1a00003", true, 0x1a00003}, {"0X2B", true, 0x2b},
        {"0", false, 0},          {"0x", false, 0},               {"", false, 0},
        {"-5", false, 0},         {"+5", false, 0},               {"12a", false, 0},
        {"0x12g", false, 0},      {"99999999999999999999", false, 0}, {"0x20000000", false, 0},
        {" 5", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a success that forgot to write the id would show.
        unsigned long id = 7;
        EXPECT_EQ(parseWindowId(c.text, id), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

// Options take one dash or two, and a value comes either after "=" or as the next argument. An
// explicit window id beats the environment's, which in turn applies to --root and to an empty
// command line. Without either, the window is 0.
TEST(CommandLine, HackOptions)
{
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        unsigned long window;
        bool fps;
        // Rows that give no delay expect the default one.
        long delay = DEFAULT_FRAME_DELAY;
    } cases[] = {
        {{"--root"}, nullptr, 0, false},
        {{"-root"}, nullptr, 0, false},
        {{"--root"}, "0x400007", 0x400007, false},  // XScreenSaver's own window
        {{"--window-id", "0x1e00004"}, nullptr, 0x1e00004, false},
        {{"-window-id", "31457284"}, nullptr, 31457284, false},
        {{"--window-id=0x1e00004", "--fps"}, nullptr, 0x1e00004, true},
        {{"-fps", "-window-id", "9"}, "0x400007", 9, true},  // an explicit id wins
        {{}, "4194311", 4194311, false},
        {{"--fps"}, "0x400007", 0x400007, true},
        {{"-root", "-delay", "0"}, nullptr, 0, false, 0},
        {{"--root", "--delay=33333"}, nullptr, 0, false, 33333},
        {{"-delay", "10000000"}, "0x400007", 0x400007, false, 10000000},
    };
    for (const Case& c : cases) {
        LaunchRequest r = parse(c.args, c.environment);
        // The kind is asserted first, since the other fields are worth comparing only for a hosted
        // launch; the parser's error is printed to explain a failure.
        ASSERT_EQ(r.kind, LaunchRequest::HOSTED) << (c.args.empty() ? "" : c.args[0]) << " " << r.error.getText();
        EXPECT_EQ(r.hostWindow, c.window);
        EXPECT_EQ(r.showFps, c.fps);
        EXPECT_EQ(r.frameDelay, c.delay);
    }
}

// A recognised switch is rewritten as a slash and a lower-case letter, with a configure owner
// joined by a colon, so "/c" "77" becomes "/c:77". Trailing text that is no number is dropped, as
// in "-P soon". A line that is not recognised is passed on with its arguments joined by blanks.
TEST(CommandLine, WindowsSwitchesKeepTheirMeaning)
{
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        const char* line;
    } cases[] = {
        {{}, nullptr, ""},
        {{"/s"}, nullptr, "/s"},
        {{"/c:1234"}, nullptr, "/c:1234"},
        {{"/c"}, "0x400007", "/c"},  // even from XScreenSaver
        {{"/S"}, nullptr, "/s"},
        {{"-s"}, nullptr, "/s"},
        {{"/C"}, nullptr, "/c"},
        {{"-c:99"}, nullptr, "/c:99"},
        {{"/c", "77"}, nullptr, "/c:77"},
        {{"/p"}, nullptr, "/p"},
        {{"-P", "soon"}, nullptr, "/p"},
        {{"/s", "extra"}, nullptr, "/s"},
        {{"/sx"}, nullptr, "/sx"},  // not a switch: any other text runs fullscreen
        {{"--fps", "whatever"}, nullptr, "--fps whatever"},
    };
    for (const Case& c : cases) {
        LaunchRequest r = parse(c.args, c.environment);
        EXPECT_EQ(r.kind, LaunchRequest::SWITCHES) << c.line;
        EXPECT_STREQ(r.commandLine.getText(), c.line);
    }
}

// Preview needs a numeric window, and the line is rebuilt as "/p", a blank and the number even
// when a colon was typed. Ids here may use all 32 bits, unlike those parseWindowId takes.
TEST(CommandLine, PreviewIntoTheHostsWindow)
{
    struct Case {
        std::vector<const char*> args;
        unsigned long window;
        const char* line;
    } cases[] = {
        {{"/p", "5678"}, 5678, "/p 5678"},
        {{"/P", "4294967295"}, 4294967295ul, "/p 4294967295"},
        {{"-p", "12"}, 12, "/p 12"},
        {{"/p:31"}, 31, "/p 31"},
    };
    for (const Case& c : cases) {
        LaunchRequest r = parse(c.args);
        EXPECT_EQ(r.kind, LaunchRequest::PREVIEW) << c.line;
        EXPECT_EQ(r.hostWindow, c.window) << c.line;
        EXPECT_STREQ(r.commandLine.getText(), c.line);
    }
    // One above the 32-bit maximum, and zero, name no window, so the launch falls back to a plain
    // switch.
    EXPECT_EQ(parse({"/p", "4294967296"}).kind, LaunchRequest::SWITCHES);
    EXPECT_EQ(parse({"/p", "0"}).kind, LaunchRequest::SWITCHES);
}

// Zero stands for no owner, whether the number is absent or unreadable, the switch is another one
// or the line is null.
TEST(CommandLine, ConfigureOwner)
{
    EXPECT_EQ(configureOwner("/c:1234"), 1234ul);
    EXPECT_EQ(configureOwner("/c"), 0ul);
    EXPECT_EQ(configureOwner("/c:x"), 0ul);
    EXPECT_EQ(configureOwner("/s"), 0ul);
    EXPECT_EQ(configureOwner(nullptr), 0ul);
}

TEST(CommandLine, HelpAndErrors)
{
    EXPECT_EQ(parse({"--help"}).kind, LaunchRequest::HELP);
    EXPECT_EQ(parse({"-h"}).kind, LaunchRequest::HELP);
    // Help wins even after a valid hosting option.
    EXPECT_EQ(parse({"--root", "-help"}).kind, LaunchRequest::HELP);
    EXPECT_NE(std::string(launchHelp()).find("--window-id ID"), std::string::npos);

    struct Case {
        std::vector<const char*> args;
        const char* environment;
        // Messages name the option with two dashes even if one was typed. The argument after
        // -delay is taken as its value although it starts with a dash, hence bad delay "-5". The
        // largest delay accepted is 10000000, so 10000001 fails. The environment's id is checked
        // like a typed one.
        const char* error;
    } cases[] = {
        {{"--window-id"}, nullptr, "--window-id needs a window id"},
        {{"--window-id", "zz"}, nullptr, "bad window id \"zz\""},
        {{"--window-id=0"}, nullptr, "bad window id \"0\""},
        {{"--root", "--speed"}, nullptr, "unknown option \"--speed\""},
        {{"--root", "-delay"}, nullptr, "--delay needs a number of microseconds"},
        {{"--root", "-delay", "-5"}, nullptr, "bad delay \"-5\""},
        {{"--root", "-delay=fast"}, nullptr, "bad delay \"fast\""},
        {{"--root", "-delay", "10000001"}, nullptr, "bad delay \"10000001\""},
        {{}, "garbage", "bad XSCREENSAVER_WINDOW \"garbage\""},
    };
    for (const Case& c : cases) {
        LaunchRequest r = parse(c.args, c.environment);
        EXPECT_EQ(r.kind, LaunchRequest::BAD) << c.error;
        EXPECT_STREQ(r.error.getText(), c.error);
    }
}
