// The console's commands and the interpreter that runs a line.
#include "ui/ConsoleInterpreter.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "core/String.h"
#include "core/Tokenizer.h"

namespace {

// The longest usage, "setangles a,b,c", has 15 characters and so keeps one space before the dash.
// appendHelpLine would cut a usage longer than this column.
const int HELP_COLUMN = 16;

// What a command works on.
struct CommandContext {
    // The whole typed line, whereas tokenizer already stands past the command word. The references
    // lead to runConsoleLine's own locals and arguments, so a context must not outlive that call.
    const char* line;
    Tokenizer& tokenizer;
    String& response;
    String& log;
    ConsoleHost& host;
    ConsoleSystem& system;
};

void helpCommand(CommandContext& c);
void setCommand(CommandContext& c);
void removeCommand(CommandContext& c);
void listCommand(CommandContext& c);
void cpuCommand(CommandContext& c);
// Empties the log before runConsoleLine appends to it, so the clear line itself and its "Command
// OK" are what remains.
void clearCommand(CommandContext& c) { c.log.assign(""); }
void exitCommand(CommandContext& c) { c.host.toggleConsole(); }
void quitCommand(CommandContext& c) { c.host.quit(); }

// The commands in the order help lists them. words: the names, separated by
// '/'; usage: help's first column (the words when null), none for a command
// help does not list; run: null for the application's commands, which reach
// the command hook.
struct ConsoleCommand {
    const char* words;
    const char* usage;
    const char* description;
    void (*run)(CommandContext&);
};

// The lookup stops at the first row that matches, so the second "set" row serves only the help
// text; setCommand handles both forms.
const ConsoleCommand commands[] = {
    {"clear", nullptr, "clear the output screen", clearCommand},
    {"help", nullptr, "display this text", helpCommand},
    {"list/ls", nullptr, "list all variables", listCommand},
    {"set", "set a b", "set the variable a to the integer value b", setCommand},
    {"set", "set a \"b\"", "set the variable a to the string value b", setCommand},
    {"pos", nullptr, "shows position", nullptr},
    {"setpos", "setpos a,b,c", "set position to (a,b,c)", nullptr},
    {"angles", nullptr, "shows viewing angles", nullptr},
    {"setangles", "setangles a,b,c", "set viewing angles to (a,b,c)", nullptr},
    {"rm/del", "rm/del a", "delete variable a", removeCommand},
    {"exit", nullptr, "close the console", exitCommand},
    {"quit", nullptr, "close the application", quitCommand},
    {"cpu", nullptr, "show cpu info", cpuCommand},
    {"vendor", nullptr, "show graphic card vendor", nullptr},
    {"renderer", nullptr, "show renderer", nullptr},
    {"version", nullptr, "show driver version", nullptr},
};

// Listed apart, under their own heading.
const ConsoleCommand openGLCommands[] = {
    {"extensions", nullptr, "list supported OpenGL extensions", nullptr},
};

// Compares whole names, ignoring case. For "DEL" against "rm/del" the lengths 2 and 3 differ, the
// slash is stepped over and "del" matches. An empty word matches none of the names.
bool namedBy(const ConsoleCommand& command, const char* word)
{
    const char* name = command.words;
    while (*name) {
        size_t length = std::strcspn(name, "/");
        if (std::strlen(word) == length && strncasecmp(name, word, length) == 0) return true;
        name += length;
        if (*name == '/') name++;
    }
    return false;
}

void appendHelpLine(String& response, const ConsoleCommand& command)
{
    std::string padded = command.usage ? command.usage : command.words;
    padded.resize(HELP_COLUMN, ' ');
    response.append(padded.c_str());
    response.append("- ");
    response.append(command.description);
    response.append("\r\n");
}

void helpCommand(CommandContext& c)
{
    for (const ConsoleCommand& command : commands) appendHelpLine(c.response, command);
    c.response.append("\r\nOpenGL only:\r\n");
    for (const ConsoleCommand& command : openGLCommands) appendHelpLine(c.response, command);
}

// The standard decimal conversion, held to 32 bits.
int toInteger(const char* text)
{
    // strtoll gives 0 for text without digits and its own limit on overflow, so the clamps cover
    // that too: 3000000000 becomes 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

// The text after the opening quote, up to the closing one or the end.
std::string quotedText(const char* value)
{
    // The value must begin with the quote, which is skipped unchecked. Without a closing quote
    // find gives npos and substr takes everything left.
    std::string text = value + 1;
    return text.substr(0, text.find('"'));
}

// Returns without storing anything when one of the tokenizer's reads fails; the response then
// stays empty.
void setCommand(CommandContext& c)
{
    Tokenizer& tokenizer = c.tokenizer;
    char name[Tokenizer::BUFFER_SIZE];
    char value[Tokenizer::BUFFER_SIZE];
    if (!tokenizer.nextToken(name, isIdentStart)) return;
    if (!tokenizer.nextToken(nullptr, 0, isIdentStart)) return;
    if (!tokenizer.getRest(value)) return;

    // The opening quote alone picks the type: set a 5 stores a number, set a "5" stores text.
    if (value[0] == '"') {
        std::string text = quotedText(value);
        c.system.setText(name, text.c_str());
        // The value's buffer holds a token's worth: say what was lost.
        std::string whole(std::strlen(c.line) + 1, '\0');
        // Reads the same rest again, which relies on the first getRest leaving the tokenizer in
        // place. The buffer is as long as the whole line, so nothing can be cut here.
        tokenizer.getRest(&whole[0], uint32_t(whole.size()));
        // Only the quoted parts are compared, so losing characters after the closing quote brings
        // no message.
        if (quotedText(whole.c_str()) != text)
            c.response.appendFormat("String cut to its first %d characters", int(text.size()));
    } else {
        // A negative number passes through as its unsigned bit pattern: -1 arrives as 4294967295.
        c.system.setNumber(name, uint32_t(toInteger(value)));
    }
}

// The response stays empty whether or not the name was stored, so the user sees "Command OK"
// either way.
void removeCommand(CommandContext& c)
{
    char name[Tokenizer::BUFFER_SIZE];
    if (!c.tokenizer.nextToken(name, isIdentStart)) return;
    c.system.removeValue(name);
}

// Keeps a name and its finished text together while listCommand sorts.
struct ListedValue {
    std::string name;
    std::string text;
};

// A value's text: a string in double quotes, a number in signed decimal.
std::string valueText(const ConsoleValue& value)
{
    switch (value.kind) {
    case ConsoleValue::TEXT: return "\"" + value.text + "\"";
    case ConsoleValue::NUMBER: return std::to_string(value.number);
    default: return "";
    }
}

void listCommand(CommandContext& c)
{
    String& response = c.response;
    std::vector<ConsoleValue> stored;
    size_t longestName = 0;
    if (!c.system.listValues(stored, longestName)) return;

    std::vector<ListedValue> values;
    for (const ConsoleValue& value : stored) values.push_back({value.name, valueText(value)});
    // A bubble sort that swaps only names comparing greater keeps equal names in order.
    for (size_t pass = 1; pass < values.size(); pass++)
        for (size_t i = 0; i + pass < values.size(); i++)
            if (strcasecmp(values[i].name.c_str(), values[i + 1].name.c_str()) > 0) std::swap(values[i], values[i + 1]);

    for (const ListedValue& value : values) {
        response.append(value.name.c_str());
        // listValues must report a longestName no shorter than any name, or this unsigned
        // subtraction wraps round. With a longest name of 6, "fov" is followed by 4 spaces.
        response.append(std::string(longestName + 1 - value.name.size(), ' ').c_str());
        response.append(value.text.c_str());
        response.append("\r\n");
    }
}

void cpuCommand(CommandContext& c)
{
    String& response = c.response;
    CpuInfo cpu = c.system.cpuInfo();
    response.append(cpu.vendor);
    if (cpu.brand[0]) {
        response.append(", ");
        response.append(cpu.brand);
    }
    // Adding half a million first rounds to the nearest megahertz: 2999600000 ticks give 3000, not
    // 2999.
    uint64_t megahertz = (cpu.ticksPerSecond + 500000) / 1000000;
    response.appendFormat(", %dMHz", int(megahertz));
}

} // namespace

// The response is gathered apart from the log and appended after the command has run, because the
// command may empty the log.
bool runConsoleLine(const char* line, String& log, ConsoleHost& host, ConsoleSystem& system)
{
    if (!line[0]) return false;

    Tokenizer tokenizer;
    tokenizer.setText(line);
    // Starts empty so that a line without a command word matches no entry and goes to the host.
    char command[Tokenizer::BUFFER_SIZE] = "";
    tokenizer.nextToken(command, isIdentStart);

    String response;
    CommandContext context = {line, tokenizer, response, log, host, system};
    const ConsoleCommand* known = nullptr;
    // Entries without a run function are passed over, so their words reach the host like unknown
    // ones. It receives the whole line, and its false return replaces whatever response it wrote.
    for (const ConsoleCommand& entry : commands)
        if (entry.run && namedBy(entry, command)) {
            known = &entry;
            break;
        }
    if (known)
        known->run(context);
    else if (!host.processCommand(line, response))
        response.assign("Invalid command. Type help for a list of valid commands.");

    if (response.getLength() == 0) response.assign("Command OK");
    // help and list end in a line break; trimming it keeps a blank line from appearing before the
    // next prompt, which brings its own break.
    response.trimRight(" \r\n\t");
    log.append("\r\n> ");
    log.append(line);
    log.append("\r\n");
    log.append(response);
    return true;
}
