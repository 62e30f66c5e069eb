// The command line: Windows host switches, XScreenSaver hack options and
// the options of a run by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CommandLine.h"

namespace {

// Linux's rules unless checkOptions is false, as on Windows.
LaunchRequest parse(std::vector<const char*> args, const char* hostWindow = nullptr, bool checkOptions = true)
{
    // The parser expects the program's name in front, as in argv. The vector is passed by value,
    // so a test's table of arguments stays unchanged.
    args.insert(args.begin(), "zorva-chess");
    return parseLaunch(int(args.size()), args.data(), hostWindow, checkOptions);
}

bool contains(const String& text, const std::string& part)
{
    return std::string(text.getText()).find(part) != std::string::npos;
}

}  // namespace

// An id is decimal, or hexadecimal after 0x or 0X, and must take up the whole text. Signs and
// leading blanks, which strtoul would accept, are refused, as is 0. X ids leave the top three of
// their 32 bits clear, so 0x20000000 (2^29) is already too large.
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
        // Starting from 7, an id in none of the rows, shows up a parse that reports success
        // without writing its result.
        unsigned long id = 7;
        EXPECT_EQ(parseWindowId(c.text, id), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

// Options work with one or two dashes, and their value may follow as the next argument or after an
// equals sign. Any of them, or a window in the environment alone, makes the run HOSTED. An
// explicit id beats the environment, and --root uses the environment's window when there is one.
TEST(CommandLine, HackOptions)
{
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        unsigned long window;
        bool fps;
        // Rows that leave the delay out expect the default; 10000000 is the largest delay
        // accepted.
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
        // The remaining fields are compared only for a hosted run. The message guards args[0]
        // because the row with the environment alone has no arguments.
        ASSERT_EQ(r.kind, LaunchRequest::HOSTED) << (c.args.empty() ? "" : c.args[0]) << " " << r.error.getText();
        EXPECT_EQ(r.hostWindow, c.window);
        EXPECT_EQ(r.showFps, c.fps);
        EXPECT_EQ(r.frameDelay, c.delay);
    }
}

// The parser hands on a normalised line: "-s" and "/S" both become "/s", "/c" followed by 77
// becomes "/c:77", and text after "/s" or a non-number after "/p" is dropped. Text that is no
// switch is passed on with its arguments joined by spaces.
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
        // These lines must come out the same under the rules of both platforms.
        for (bool checkOptions : {true, false}) {
            LaunchRequest r = parse(c.args, c.environment, checkOptions);
            EXPECT_EQ(r.kind, LaunchRequest::SWITCHES) << c.line;
            EXPECT_STREQ(r.commandLine.getText(), c.line);
        }
    }
}

// On Linux a run by hand takes the options too, and an option that is not
// the program's is an error; the host's switches of Windows and any other
// text still run fullscreen.
TEST(CommandLine, OptionsOfARunByHand)
{
    struct Case {
        std::vector<const char*> args;
        LaunchRequest::Kind kind;
        bool fps = false;
        long delay = DEFAULT_FRAME_DELAY;
        // Tells a delay that was asked for from the default in frameDelay, which could have the
        // same value.
        bool delayGiven = false;
    } cases[] = {
        {{}, LaunchRequest::SWITCHES},
        {{"--fps"}, LaunchRequest::SWITCHES, true},
        {{"-fps", "whatever"}, LaunchRequest::SWITCHES, true},
        {{"--delay", "5000"}, LaunchRequest::SWITCHES, false, 5000, true},
        {{"--fps", "-delay=0"}, LaunchRequest::SWITCHES, true, 0, true},
        {{"-x"}, LaunchRequest::SWITCHES},  // a switch's letter: any other text
        {{"/sx"}, LaunchRequest::SWITCHES},
        {{"--version"}, LaunchRequest::VERSION},
        {{"-version"}, LaunchRequest::VERSION},
        {{"--fps", "--version"}, LaunchRequest::VERSION},
        {{"--root", "--version"}, LaunchRequest::VERSION},
        {{"--vresion"}, LaunchRequest::BAD},
        {{"--fps", "-speed"}, LaunchRequest::BAD},
        {{"whatever", "--x"}, LaunchRequest::BAD},
    };
    for (const Case& c : cases) {
        // In each BAD row the offending option is the last argument, so name also serves to build
        // the expected error text below. A new BAD row has to keep to that order.
        const std::string name = c.args.empty() ? "(none)" : c.args.back();
        LaunchRequest r = parse(c.args);
        EXPECT_EQ(r.kind, c.kind) << name << " " << r.error.getText();
        if (c.kind == LaunchRequest::SWITCHES) {
            EXPECT_EQ(r.showFps, c.fps) << name;
            EXPECT_EQ(r.frameDelayGiven, c.delayGiven) << name;
            EXPECT_EQ(r.frameDelay, c.delay) << name;
        }
        if (c.kind == LaunchRequest::BAD) {
            EXPECT_STREQ(r.error.getText(), ("unknown option \"" + name + "\"").c_str());
        }
        // Windows keeps the host's meaning: such a line runs fullscreen.
        if (c.kind != LaunchRequest::SWITCHES) continue;
        // The same arguments without option checking: --fps and --delay are then plain text and
        // must leave showFps and frameDelayGiven unset.
        LaunchRequest host = parse(c.args, nullptr, false);
        EXPECT_EQ(host.kind, LaunchRequest::SWITCHES) << name;
        EXPECT_FALSE(host.showFps) << name;
        EXPECT_FALSE(host.frameDelayGiven) << name;
    }
    // With checking off, even --version and a misspelt option are plain text and reach commandLine
    // unchanged.
    for (const char* line : {"--version", "--vresion", "--fps"}) {
        LaunchRequest host = parse({line}, nullptr, false);
        EXPECT_EQ(host.kind, LaunchRequest::SWITCHES) << line;
        EXPECT_STREQ(host.commandLine.getText(), line);
    }
}

// A window number after "/p", as a separate argument or after a colon, turns the switch into
// PREVIEW, and the line is normalised to "/p" and the number with a blank between them.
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
    // 4294967295, the largest 32-bit number, is accepted above, which is a wider range than
    // parseWindowId allows. One more, or 0, is no window, and the request falls back to a plain
    // "/p" switch instead of an error.
    EXPECT_EQ(parse({"/p", "4294967296"}).kind, LaunchRequest::SWITCHES);
    EXPECT_EQ(parse({"/p", "0"}).kind, LaunchRequest::SWITCHES);
}

// Reads the number back out of the normalised "/c:number" line that parseLaunch produces. 0 stands
// for no owner, whether the number is absent, unreadable, on another switch, or the line itself is
// null.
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
    // Help wins over the hack options given with it.
    EXPECT_EQ(parse({"--root", "-help"}).kind, LaunchRequest::HELP);
    // Unlike --version, --help is recognised even when options are not checked.
    EXPECT_EQ(parse({"--help"}, nullptr, false).kind, LaunchRequest::HELP);

    // A missing value and a bad value give different messages. After -delay, "-5" is taken as its
    // value and not as another option, and 10000001 is one above the limit. The messages say
    // "--delay" even when the option was typed with one dash.
    struct Case {
        std::vector<const char*> args;
        const char* environment;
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

// The help names every option, the keys and where the program keeps things.
TEST(CommandLine, HelpNamesOptionsKeysAndPlaces)
{
    // The three texts are the settings, data and demo file locations, in that order. The expected
    // parts for them end in a newline, so nothing may follow the path on its line.
    const String help = launchHelp({"/home/u/.config/Zorva/settings.reg", "/usr/share/zorva-chess", "/home/u/.local/share/Zorva"});
    for (const char* part : {"--window-id ID", "--root", "--fps", "--delay US", "--version", "--help", "/c", "/p WINDOW",
                             "Space", "F9", "Alt+Enter", "Left, Right, Up, Down, Ctrl, Shift", "Enter", "Tab", "Escape",
                             "settings        /home/u/.config/Zorva/settings.reg\n",
                             "data            /usr/share/zorva-chess\n",
                             "demo files      /home/u/.local/share/Zorva\n"})
        EXPECT_TRUE(contains(help, part)) << part << " in\n" << help.getText();
    // A null location is allowed and is replaced by a phrase in brackets, so the help can still be
    // shown when the data or the home folder is not found.
    const String lost = launchHelp({"HKEY_CURRENT_USER\\Software\\Zorva", nullptr, nullptr});
    EXPECT_TRUE(contains(lost, "data            (not found beside the program)\n")) << lost.getText();
    EXPECT_TRUE(contains(lost, "(no home folder)\n")) << lost.getText();
}
