/*
 * Feeds command lines to runConsoleLine and checks the text added to the log, the calls made on
 * the host and the settings left behind. The fixture points XDG_CONFIG_HOME at a temporary
 * directory, so settings start out empty in each test. Its run() uses a fresh log for every
 * command, while the host and the stored settings carry over within a test. Values are checked by
 * opening the settings key directly, not only through the console's own list. The final tests
 * cover how text is wrapped and which wrapped lines the view shows.
 */
#include "ui/ConsoleInterpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Timer.h"
#include "framework/ConsoleSystem.h"
#include "platform/RegistryKey.h"
#include "support/TempDir.h"
#include "core/String.h"
#include "ui/ConsoleView.h"

namespace {

// Counts the calls it gets and answers as the test tells it: known is the result of processCommand
// and answer is its response.
class RecordingHost : public ConsoleHost {
public:
    void toggleConsole() override { toggles++; }
    void quit() override { quits++; }
    bool processCommand(const char* line, String& response) override
    {
        // Lines are joined with nothing between them, so a test that compares this text sends one
        // unknown command first.
        lines += line;
        response.append(answer.c_str());
        return known;
    }

    int toggles = 0;
    int quits = 0;
    bool known = false;
    std::string answer;
    std::string lines;
};

class ConsoleInterpreterTest : public ::testing::Test {
protected:
    // The final 1 replaces a value inherited from the shell, so the user's real settings are not
    // touched.
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }

    // The response of one command in a fresh log.
    std::string run(const std::string& line)
    {
        String log;
        runConsoleLine(line.c_str(), log, host, registryConsole());
        std::string text = log.getText();
        // The log echoes the command before its response: "help" gives "\r\n> help\r\n" and then
        // the help text. Only what follows the echo is returned.
        std::string prompt = "\r\n> " + line + "\r\n";
        EXPECT_EQ(text.substr(0, prompt.size()), prompt);
        return text.substr(prompt.size());
    }

    // Opens the key anew on each call, and is false both when there is no key and when the value
    // is missing.
    bool readValue(const char* name, uint32_t& value)
    {
        RegistryKey key;
        return key.open(SETTINGS_KEY) == REGISTRY_OK && key.readDword(name, value) == REGISTRY_OK;
    }

    TempDir dir;
    RecordingHost host;
};

// The last line has no line break, because the response in the log ends without one.
const char* const HELP_TEXT =
    "clear           - clear the output screen\r\n"
    "help            - display this text\r\n"
    "list/ls         - list all variables\r\n"
    "set a b         - set the variable a to the integer value b\r\n"
    "set a \"b\"       - set the variable a to the string value b\r\n"
    "pos             - shows position\r\n"
    "setpos a,b,c    - set position to (a,b,c)\r\n"
    "angles          - shows viewing angles\r\n"
    "setangles a,b,c - set viewing angles to (a,b,c)\r\n"
    "rm/del a        - delete variable a\r\n"
    "exit            - close the console\r\n"
    "quit            - close the application\r\n"
    "cpu             - show cpu info\r\n"
    "vendor          - show graphic card vendor\r\n"
    "renderer        - show renderer\r\n"
    "version         - show driver version\r\n"
    "\r\n"
    "OpenGL only:\r\n"
    "extensions      - list supported OpenGL extensions";

TEST_F(ConsoleInterpreterTest, HelpInAnyCase)
{
    for (const char* word : {"help", "HELP", "Help"}) EXPECT_EQ(run(word), HELP_TEXT) << word;
}

TEST_F(ConsoleInterpreterTest, LogAppendsPromptAndResponse)
{
    String log;
    log.assign("earlier");
    EXPECT_TRUE(runConsoleLine("exit", log, host, registryConsole()));
    EXPECT_STREQ(log.getText(), "earlier\r\n> exit\r\nCommand OK");
    EXPECT_EQ(host.toggles, 1);

    // An empty line returns false and adds nothing, not even a prompt.
    EXPECT_FALSE(runConsoleLine("", log, host, registryConsole()));
    EXPECT_STREQ(log.getText(), "earlier\r\n> exit\r\nCommand OK");

    // The old text goes, but the prompt and response of the clear command itself remain, so the
    // log is not empty afterwards.
    EXPECT_TRUE(runConsoleLine("CLEAR", log, host, registryConsole()));
    EXPECT_STREQ(log.getText(), "\r\n> CLEAR\r\nCommand OK");

    EXPECT_EQ(run("quit"), "Command OK");
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ConsoleInterpreterTest, SetStoresNumbersAndStrings)
{
    // Numbers are read up to the first character that does not fit: "42xyz" gives 42 and "abc"
    // gives 0. A value too large stops at 0x7FFFFFFF, and -1 is stored as its 32-bit pattern
    // 0xFFFFFFFF.
    struct Case {
        const char* line;
        uint32_t expected;
    } cases[] = {
        {"set Width 800", 800},
        {"set Width -1", 0xFFFFFFFFu},
        {"set Width abc", 0},
        {"set Width   42xyz", 42},
        {"SET Width 99999999999", 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.line), "Command OK") << c.line;
        // No case expects 12345, so a read that left the variable alone would show.
        uint32_t value = 12345;
        ASSERT_TRUE(readValue("Width", value)) << c.line;
        EXPECT_EQ(value, c.expected) << c.line;
    }

    EXPECT_EQ(run("set Title \"my chess\""), "Command OK");
    // Without a closing quote the string runs to the end of the line.
    EXPECT_EQ(run("set Open \"no end"), "Command OK");
    EXPECT_EQ(run("set Path \"C:\\dir\\\""), "Command OK");
    // Names are padded to the longest, "Title" and "Width" with 5 characters. Width still has the
    // value of the last case above, 0x7FFFFFFF in decimal.
    EXPECT_EQ(run("ls"), "Open  \"no end\"\r\nPath  \"C:\\dir\\\"\r\nTitle \"my chess\"\r\nWidth 2147483647");
}

TEST_F(ConsoleInterpreterTest, IncompleteSetAndRemoveChangeNothing)
{
    run("set Width 5");
    // "set Width " with its trailing space must not store an empty value or 0 over the 5.
    for (const char* line : {"set", "set Width", "set Width ", "rm", "del"}) EXPECT_EQ(run(line), "Command OK") << line;
    uint32_t value = 0;
    ASSERT_TRUE(readValue("Width", value));
    EXPECT_EQ(value, 5u);

    EXPECT_EQ(run("rm Width"), "Command OK");
    EXPECT_FALSE(readValue("Width", value));
    // Removing a variable that is already gone is answered like any other removal.
    EXPECT_EQ(run("del Width"), "Command OK");
}

TEST_F(ConsoleInterpreterTest, ListPadsNamesAndSortsWithoutCase)
{
    // An empty list leaves the response empty, and an empty response is shown as "Command OK".
    EXPECT_EQ(run("list"), "Command OK");  // no settings key yet
    run("set Width 1024");
    run("set VSync 0");
    run("set Name \"abc\"");
    EXPECT_EQ(run("list"), "Name  \"abc\"\r\nVSync 0\r\nWidth 1024");

    run("set alpha 1");
    run("set Beta -7");
    // By byte value "Beta" would come before "alpha", as capitals sort first. The number is shown
    // signed, so -7 does not appear as 4294967289.
    EXPECT_EQ(run("LIST"), "alpha 1\r\nBeta  -7\r\nName  \"abc\"\r\nVSync 0\r\nWidth 1024");
}

TEST_F(ConsoleInterpreterTest, LongNamesAreCut)
{
    std::string name(300, 'n');
    EXPECT_EQ(run("set " + name + " 7"), "Command OK");
    uint32_t value = 0;
    // Of the 300 characters the first 255 are kept as the name, and the number after the full name
    // is still found.
    EXPECT_TRUE(readValue(name.substr(0, 255).c_str(), value));
    EXPECT_EQ(value, 7u);
}

TEST_F(ConsoleInterpreterTest, LongStringsAreCutAndSaySo)
{
    // The limit is 254 characters with or without a closing quote, and the notice appears only
    // when something was lost. In the last case a quote after 200 characters ends the string, so
    // the long text behind it is ignored and does not count as cut.
    struct Case {
        std::string text;      // between the quotes
        bool closed;           // the closing quote typed
        std::string response;
        size_t stored;         // characters stored
    } cases[] = {
        {std::string(254, 'v'), true, "Command OK", 254},
        {std::string(254, 'v'), false, "Command OK", 254},
        {std::string(255, 'v'), true, "String cut to its first 254 characters", 254},
        {std::string(400, 'w') + " and more", false, "String cut to its first 254 characters", 254},
        {std::string(200, 'x') + "\" trailing words after the string" + std::string(100, 'y'), false,
         "Command OK", 200},
    };
    for (const Case& c : cases) {
        std::string line = "set Long \"" + c.text + (c.closed ? "\"" : "");
        EXPECT_EQ(run(line), c.response) << line.size();
        // Each case overwrites the same variable, so the list is one line: the 7 characters of
        // Long "" plus the stored text, 261 for a full string.
        EXPECT_EQ(run("list").size(), std::string("Long \"\"").size() + c.stored) << line.size();
    }
}

TEST_F(ConsoleInterpreterTest, CpuNamesVendorBrandAndSpeed)
{
    identifyCpu();
    std::string expected = cpuVendor;
    // The brand string can be empty, and then its separator is left out too.
    if (cpuBrand[0]) expected += std::string(", ") + cpuBrand;
    std::string response = run("cpu");
    EXPECT_EQ(response.substr(0, expected.size()), expected);
    std::string speed = response.substr(expected.size());
    // The ", " and "MHz" take 5 characters, so more than 5 means there is at least one between
    // them.
    ASSERT_GT(speed.size(), 5u) << response;
    EXPECT_EQ(speed.substr(0, 2), ", ");
    EXPECT_EQ(speed.substr(speed.size() - 3), "MHz");
    // For ", 3000MHz" the size is 9, so this takes 4 characters from position 2, "3000".
    std::string digits = speed.substr(2, speed.size() - 5);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << response;
}

TEST_F(ConsoleInterpreterTest, OtherWordsGoToTheHook)
{
    EXPECT_EQ(run("frobnicate now"), "Invalid command. Type help for a list of valid commands.");
    // The host gets the whole line as typed, arguments included.
    EXPECT_EQ(host.lines, "frobnicate now");
    // A line of spaces is not treated as empty: it is answered as an invalid command.
    EXPECT_EQ(run("   "), "Invalid command. Type help for a list of valid commands.");

    host.known = true;
    // The line break, tab and space at the end must be trimmed from the response.
    host.answer = "(1.000000, 2.000000, 3.000000)\r\n\t ";
    EXPECT_EQ(run("pos"), "(1.000000, 2.000000, 3.000000)");
    host.answer = "";
    EXPECT_EQ(run("setpos 1,2,3"), "Command OK");
}

TEST(ConsoleText, WrapsAtTheLastSpaceThatFitsElseAtTheEdge)
{
    // A space that fits stays at the end of its line, as in "aaaa bbbb ", and one that falls just
    // past a full line is dropped. A leading space is no place to break, since that would leave a
    // line with only the space. "a\xc3\xa9" is 3 bytes for 2 columns, so the two-byte character
    // moves down whole.
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"short\r\nlines\r\n", 10, {"short", "lines", ""}},
        {"aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc"}},
        {"aaaaaaaaaa bbb", 10, {"aaaaaaaaaa", "bbb"}},
        {"aaaaaaaaaaaaaaaaaaaaaaa", 10, {"aaaaaaaaaa", "aaaaaaaaaa", "aaa"}},
        {" aaaaaaaaaaaa", 10, {" aaaaaaaaa", "aaa"}},
        {"ab cd", 1, {"a", "b", "c", "d"}},
        // Columns count bytes, and a UTF-8 character is not split.
        {"a\xc3\xa9", 2, {"a", "\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        wrapText(c.text, c.columns, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(ConsoleInterpreterTest, TheLast15WrappedLinesAreInView)
{
    ConsoleView console(host, registryConsole());
    EXPECT_EQ(console.firstVisibleLine(80), 0);
    console.log.assign("one");
    for (int i = 0; i < 14; i++) console.log.append("\r\nline");
    EXPECT_EQ(console.firstVisibleLine(80), 0);
    console.log.append("\r\n");
    console.log.append(std::string(200, 'x').c_str());
    // At 80 columns 200 characters wrap as 80, 80 and 40. That makes 18 lines, and 18 - 15 = 3 are
    // out of view; at 200 columns there are 16 and one is.
    EXPECT_EQ(console.firstVisibleLine(80), 3);  // the long line takes three
    EXPECT_EQ(console.firstVisibleLine(200), 1);
    console.note("noted");
    EXPECT_TRUE(console.scrollRequested);
    // The note adds a seventeenth line and asks for a scroll to bring it into view.
    EXPECT_EQ(console.firstVisibleLine(200), 2);
}

} // namespace
