// Reading the command line: host switches, hack options, --help text.
#include "framework/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "ui/KeyBindings.h"
#include "ui/KeyNameTable.h"

namespace {

bool is(const char* arg, const char* name)
{
    // Options come with one dash or two.
    if (arg[0] != '-') return false;
    // Stepping over the first of two dashes leaves the name at arg + 1 in both spellings, so
    // "-fps" and "--fps" compare alike.
    if (arg[1] == '-') arg++;
    return std::strcmp(arg + 1, name) == 0;
}

// "--name=value" or "-name=value": the value, else null.
const char* valueOf(const char* arg, const char* name)
{
    if (arg[0] != '-') return nullptr;
    if (arg[1] == '-') arg++;
    size_t length = std::strlen(name);
    // The '=' must follow the name directly, so "--delayed=5" is not taken for "delay". It is
    // looked at only after the name has matched, which keeps the index inside the string.
    if (std::strncmp(arg + 1, name, length) != 0 || arg[1 + length] != '=') return nullptr;
    // "--delay=" gives a pointer to an empty string, not null, so the caller sees an option with a
    // bad value rather than no option.
    return arg + 2 + length;
}

// A word after one dash or two, not a switch's single letter.
bool isLongOption(const char* arg)
{
    if (arg[0] != '-') return false;
    // "--" alone is not an option, while "--x" is; with one dash it takes two characters, so "-x"
    // is not but "-xy" is.
    if (arg[1] == '-') return arg[2] != 0;
    return arg[1] != 0 && arg[2] != 0;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Microseconds, 0 to MAX_FRAME_DELAY, in decimal.
bool parseDelay(const char* text, long& delay)
{
    // An empty text is refused, and delay is written only on success, so the caller's default
    // survives a failure.
    if (!*text) return false;
    long value = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        // Tested after each digit, so a long number is refused as soon as it passes the limit,
        // before it can overflow.
        if (value > MAX_FRAME_DELAY) return false;
    }
    delay = value;
    return true;
}

// Builds a BAD request whose error is what, followed by detail in quotes unless that is null: "bad
// delay" with 5x reads bad delay "5x".
LaunchRequest bad(const char* what, const char* detail)
{
    LaunchRequest request;
    request.kind = LaunchRequest::BAD;
    request.error.assign(what);
    if (detail) {
        request.error.append(" \"");
        request.error.append(detail);
        request.error.append("\"");
    }
    return request;
}

// A window handle in decimal, up to 32 bits; false for anything else, 0 included.
bool parseHandle(const char* text, unsigned long& window)
{
    // The first character must be a digit, which also turns away null, empty text, signs and
    // leading spaces.
    if (!text || *text < '0' || *text > '9') return false;
    unsigned long long value = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + unsigned(*p - '0');
        // Checking inside the loop keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot overflow: 4294967295 passes, 4294967296 does not.
        if (value > 0xFFFFFFFFull) return false;
    }
    if (value == 0) return false;
    window = (unsigned long)value;
    return true;
}

}  // namespace

// Looks at argv[1] for the switch and rewrites it in one spelling: "-P 1234" becomes "/p 1234",
// "/C 77" becomes "/c:77" and "/S" becomes "/s". On false, commandLine is left as it was and
// window is 0.
bool parseHostSwitch(int argc, const char* const* argv, String& commandLine, unsigned long& window)
{
    window = 0;
    if (argc < 2) return false;
    const char* arg = argv[1];
    if ((arg[0] != '/' && arg[0] != '-') || !arg[1]) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so 'S' (0x53) becomes 's'
    // (0x73).
    const char letter = char(arg[1] | 0x20);
    if (letter != 's' && letter != 'c' && letter != 'p') return false;
    const char* rest = arg + 2;
    if (*rest == ':') {
        // After a colon a valid handle is required, and "/s" takes none.
        if (letter == 's' || !parseHandle(rest + 1, window)) return false;
    } else if (*rest) {
        // Further letters mean a longer word, such as "-screen", which is left for the option
        // parser.
        return false;
    } else if (letter != 's' && argc > 2) {
        // The result is ignored on purpose: an argument that is no handle leaves window 0 and the
        // switch stands without one.
        parseHandle(argv[2], window);
    }
    char text[32];
    // configureOwner looks for "/c:", so this separator and that prefix must change together.
    const char separator = letter == 'c' ? ':' : ' ';
    if (window)
        std::snprintf(text, sizeof text, "/%c%c%lu", letter, separator, window);
    else
        std::snprintf(text, sizeof text, "/%c", letter);
    commandLine.assign(text);
    return true;
}

// Reads back the handle that parseHostSwitch wrote: "/c:77" gives 77; a null line, or one without
// a valid handle, gives 0.
unsigned long configureOwner(const char* commandLine)
{
    unsigned long window = 0;
    if (commandLine && std::strncmp(commandLine, "/c:", 3) == 0 && parseHandle(commandLine + 3, window)) return window;
    return 0;
}

bool parseWindowId(const char* text, unsigned long& id)
{
    if (!text || !*text || *text == '-' || *text == '+') return false;
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = hex ? text + 2 : text;
    if (!*digits) return false;
    // Each character is checked first because strtoul would skip leading spaces, accept a sign and
    // stop quietly at the first bad character.
    for (const char* p = digits; *p; p++) {
        bool digit = *p >= '0' && *p <= '9';
        bool hexDigit = (*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F');
        if (!digit && !(hex && hexDigit)) return false;
    }
    // strtoul sets errno on overflow but does not clear it on success, so an older ERANGE would
    // make a good id look bad.
    errno = 0;
    // The base is given outright, so "010" is ten, not octal eight.
    unsigned long value = std::strtoul(digits, nullptr, hex ? 16 : 10);
    // X ids are 29-bit numbers.
    if (errno == ERANGE || value == 0 || value > 0x1fffffffUL) return false;
    id = value;
    return true;
}

// A host switch in argv[1] is settled first; otherwise the options are gathered in one pass and
// judged afterwards, since what counts as an error depends on whether a host window is involved.
// checkOptions turns on --version and the reporting of unknown options in a run by hand.
LaunchRequest parseLaunch(int argc, const char* const* argv, const char* xscreensaverWindow, bool checkOptions)
{
    LaunchRequest request;
    for (int i = 1; i < argc; i++) {
        if (i > 1) request.commandLine.append(" ");
        request.commandLine.append(argv[i]);
    }
    unsigned long switchWindow = 0;
    if (parseHostSwitch(argc, argv, request.commandLine, switchWindow)) {
        const char* line = request.commandLine.getText();
        // Only "/p" with a handle becomes a preview; "/s", "/c" and a bare "/p" keep the request's
        // initial kind and are told apart by commandLine.
        if (startsWith(line, "/p") && switchWindow) {
            request.kind = LaunchRequest::PREVIEW;
            request.hostWindow = switchWindow;
        }
        return request;
    }
    const char* line = request.commandLine.getText();
    // Lines that parseHostSwitch refused, such as "/c:abc", go back as typed, without being read
    // as options.
    if (startsWith(line, "/c") || startsWith(line, "/p")) return request;

    bool root = false, windowGiven = false, showFps = false, delayGiven = false;
    unsigned long window = 0;
    long delay = DEFAULT_FRAME_DELAY;
    const char* unknown = nullptr;
    const char* unknownOption = nullptr;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        const char* value = valueOf(arg, "window-id");
        const char* delayValue = valueOf(arg, "delay");
        // Help returns at once, so an unknown argument before it is not reported.
        if (is(arg, "help") || is(arg, "h")) {
            request.kind = LaunchRequest::HELP;
            return request;
        } else if (checkOptions && is(arg, "version")) {
            request.kind = LaunchRequest::VERSION;
            return request;
        } else if (is(arg, "root")) {
            root = true;
        } else if (is(arg, "window-id") || value) {
            if (!value) {
                if (i + 1 >= argc) return bad("--window-id needs a window id", nullptr);
                // Advancing i consumes the value, so the loop does not meet it again as an unknown
                // argument; whatever follows is taken, even if it begins with a dash.
                value = argv[++i];
            }
            if (!parseWindowId(value, window)) return bad("bad window id", value);
            windowGiven = true;
        } else if (is(arg, "fps")) {
            showFps = true;
        } else if (is(arg, "delay") || delayValue) {
            if (!delayValue) {
                if (i + 1 >= argc) return bad("--delay needs a number of microseconds", nullptr);
                delayValue = argv[++i];
            }
            if (!parseDelay(delayValue, delay)) return bad("bad delay", delayValue);
            delayGiven = true;
        } else {
            // The first offender is only remembered here, because the rest of the line may still
            // make this a hosted run, where the rules are stricter.
            if (!unknown) unknown = arg;
            if (!unknownOption && isLongOption(arg)) unknownOption = arg;
        }
    }

    // An XSCREENSAVER_WINDOW that is set but empty counts as not set.
    bool fromHost = xscreensaverWindow && *xscreensaverWindow;
    if (!root && !windowGiven && !fromHost) {
        // The Windows host's switches, or a run by hand.
        if (!checkOptions) return request;
        // In a run by hand only long options are errors: "--foo" is reported, while "foo" or "-x"
        // is let through.
        if (unknownOption) return bad("unknown option", unknownOption);
        request.showFps = showFps;
        request.frameDelay = delay;
        request.frameDelayGiven = delayGiven;
        return request;
    }
    // A hosted run refuses any unknown argument, short or long.
    if (unknown) return bad("unknown option", unknown);
    // XScreenSaver names the window it made for the hack, also for --root.
    if (!windowGiven && fromHost && !parseWindowId(xscreensaverWindow, window))
        return bad("bad XSCREENSAVER_WINDOW", xscreensaverWindow);
    request.kind = LaunchRequest::HOSTED;
    // An id from --window-id wins over the environment variable, which is then not even parsed.
    // With --root alone this stays 0.
    request.hostWindow = window;
    request.showFps = showFps;
    request.frameDelay = delay;
    request.frameDelayGiven = delayGiven;
    return request;
}

namespace {

const char* keyName(int code)
{
    // The first entry with the code gives the name, so the table's order decides between
    // duplicates.
    for (const KeyName& key : keyNameTable)
        if (key.code == code) return key.name;
    return "?";
}

// One line of the help: a name padded to a column, then what it is; a
// long name has a line of its own.
void helpLine(String& text, const char* name, const char* meaning)
{
    text.append("  ");
    text.append(name);
    size_t column = std::strlen(name);
    // Meanings start 16 characters after the indent, so a name of up to 14 keeps at least two
    // spaces: "--window-id ID" just fits, and a longer one pushes its meaning to the next line.
    if (column > 14) {
        text.append("\n  ");
        column = 0;
    }
    for (; column < 16; column++) text.append(" ");
    text.append(meaning);
    text.append("\n");
}

}  // namespace

String launchHelp(const HelpPlaces& places)
{
    // Freshly constructed bindings supply the key names, so the text shows the initial keys, not
    // the user's changes.
    const KeyBindings keys;
    String text;
    text.append("usage: zorva-chess [switch | option...]\n"
                "Run fullscreen until a key is pressed or the mouse moves.\n"
                "Switches of the Windows screensaver host, with '/' or '-', in any case:\n");
    helpLine(text, "/s or nothing", "run fullscreen");
    helpLine(text, "/c", "show the information box");
    helpLine(text, "/p", "end at once (preview)");
    helpLine(text, "/p WINDOW", "Windows: draw the preview into the window with that handle");
    text.append("Options, with one dash or two:\n");
    helpLine(text, "--fps", "show the frame rate");
    helpLine(text, "--delay US", "pause between frames in microseconds (a hack's default 20000)");
    helpLine(text, "--root", "as an XScreenSaver hack: draw into the root window (or $XSCREENSAVER_WINDOW)");
    helpLine(text, "--window-id ID", "as an XScreenSaver hack: draw into the X window ID (decimal or 0x hexadecimal)");
    helpLine(text, "--version", "print the version");
    helpLine(text, "--help", "show this text");
    text.append("Keys (as first bound; Preferences > Configure controls changes them):\n");
    helpLine(text, keyName(keys.showFpsKey), "show or hide the frame rate");
    helpLine(text, keyName(keys.screenshotKey), "save a screenshot on the desktop");
    helpLine(text, "Alt+Enter", "switch between fullscreen and a window");
    helpLine(text, "other keys", "end the fullscreen screensaver, as mouse motion does");
    String flight;
    // The order here must match the directions listed in the help line below.
    for (int code : {keys.leftKey, keys.rightKey, keys.forwardsKey, keys.backwardsKey, keys.upKey, keys.downKey}) {
        if (flight.getLength() != 0) flight.append(", ");
        flight.append(keyName(code));
    }
    helpLine(text, flight.getText(), "in the window: fly the eye left, right, forwards, backwards, up, down");
    helpLine(text, "left click", "in the window: mouse look");
    helpLine(text, keyName(keys.resetKey), "in the window: back to the start view");
    helpLine(text, keyName(keys.consoleKey), "in the window: the developer console (help lists its commands)");
    helpLine(text, "Escape", "in the window: close a menu or dialog, else release the mouse, else close");
    text.append("Files:\n");
    // This path is passed on unchecked and helpLine appends it, so it must not be null; the two
    // places below may be, and then get a note instead.
    helpLine(text, "settings", places.settings);
    helpLine(text, "data", places.data ? places.data : "(not found beside the program)");
    helpLine(text, "demo files", places.userFiles ? places.userFiles : "(no home folder)");
    return text;
}
