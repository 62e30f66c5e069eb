#pragma once
// The program's command line: the screensaver host's switches of Windows
// ("/c", "/p", anything else), XScreenSaver's hack options, and the options
// of a run by hand.
#include "core/String.h"

// XScreenSaver's usual pause between frames of a GL hack: at most 50 frames a second.
constexpr long DEFAULT_FRAME_DELAY = 20000;
constexpr long MAX_FRAME_DELAY = 10000000;

struct LaunchRequest {
    enum Kind {
        SWITCHES,  // commandLine holds the arguments for InitInstance
        PREVIEW,   // "/p <window>": the host's preview window is hostWindow
        HOSTED,    // draw into the existing X window hostWindow (0: the root window)
        HELP,      // print launchHelp
        VERSION,   // print the version
        BAD,       // error says what is wrong
    };
    Kind kind = SWITCHES;
    unsigned long hostWindow = 0;
    // HOSTED, and SWITCHES with the options checked: --fps.
    bool showFps = false;
    // The pause between frames in microseconds (-delay), as XScreenSaver's
    // hacks take it. SWITCHES: only when frameDelayGiven, else the display's pace.
    long frameDelay = DEFAULT_FRAME_DELAY;
    bool frameDelayGiven = false;
    String commandLine;
    String error;
};

// A window id in decimal or 0x hexadecimal; false for anything else, 0 included.
bool parseWindowId(const char* text, unsigned long& id);

// The Windows host's switches "/s", "/c", "/c:<window>", "/p <window>"
// (also "/p:<window>", "/c <window>"), in any case and with '-' for '/',
// become "/s", "/c", "/c:<window>", "/p" and "/p <window>" in commandLine;
// window is the decimal window handle after the switch, 0 for none.
// False when the arguments do not start with such a switch.
bool parseHostSwitch(int argc, const char* const* argv, String& commandLine, unsigned long& window);

// The window handle after "/c:" in a command line as parseHostSwitch writes it; 0 for none.
unsigned long configureOwner(const char* commandLine);

// argv[0] is the program; xscreensaverWindow is $XSCREENSAVER_WINDOW (null
// when unset). With checkOptions (Linux) an option that is not the
// program's (a word after one dash or two, beyond a switch's letter) is an
// error, and --version and --fps act in a run by hand too; without, such a
// command line runs fullscreen, as any other text does.
LaunchRequest parseLaunch(int argc, const char* const* argv, const char* xscreensaverWindow, bool checkOptions);

// Where the program keeps what the user may look for, named by --help.
struct HelpPlaces {
    const char* settings;   // the settings file, or key
    const char* data;       // the data folder; null when not found
    const char* userFiles;  // where the files named by a relative path go; null when none
};

// The switches, options, keys and places, for --help and errors.
String launchHelp(const HelpPlaces& places);
