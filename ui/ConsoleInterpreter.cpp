#include "ui/ConsoleInterpreter.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "framework/Timer.h"
#include "platform/RegistryKey.h"
#include "ui/String.h"
#include "ui/Tokenizer.h"

namespace {

const int HELP_COLUMN = 16;

struct HelpLine {
    const char* command;
    const char* description;
};

const HelpLine helpLines[] = {
    {"clear", "clear the output screen"},
    {"help", "display this text"},
    {"list/ls", "list all variables"},
    {"set a b", "set the variable a to the integer value b"},
    {"set a \"b\"", "set the variable a to the string value b"},
    {"pos", "shows position"},
    {"setpos a,b,c", "set position to (a,b,c)"},
    {"angles", "shows viewing angles"},
    {"setangles a,b,c", "set viewing angles to (a,b,c)"},
    {"rm/del a", "delete variable a"},
    {"exit", "close the console"},
    {"quit", "close the application"},
    {"cpu", "show cpu info"},
    {"vendor", "show graphic card vendor"},
    {"renderer", "show renderer"},
    {"version", "show driver version"},
};

void appendHelpLine(String& response, const HelpLine& line)
{
    std::string padded = line.command;
    padded.resize(HELP_COLUMN, ' ');
    response.append(padded.c_str());
    response.append("- ");
    response.append(line.description);
    response.append("\r\n");
}

void helpCommand(String& response)
{
    for (const HelpLine& line : helpLines) appendHelpLine(response, line);
    response.append("\r\nOpenGL only:\r\n");
    appendHelpLine(response, {"extensions", "list supported OpenGL extensions"});
}

// The standard decimal conversion, held to 32 bits.
int toInteger(const char* text)
{
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

void setCommand(Tokenizer& tokenizer)
{
    char name[Tokenizer::BUFFER_SIZE];
    char value[Tokenizer::BUFFER_SIZE];
    if (!tokenizer.nextToken(name, isIdentStart)) return;
    if (!tokenizer.nextToken(nullptr, 0, isIdentStart)) return;
    if (!tokenizer.getRest(value)) return;

    RegistryKey key;
    if (key.create(SETTINGS_KEY) != 0) return;
    if (value[0] == '"') {
        std::string text = value + 1;
        text = text.substr(0, text.find('"'));
        key.setString(name, text.c_str());
    } else {
        key.setDword(name, uint32_t(toInteger(value)));
    }
}

void removeCommand(Tokenizer& tokenizer)
{
    char name[Tokenizer::BUFFER_SIZE];
    if (!tokenizer.nextToken(name, isIdentStart)) return;
    RegistryKey key;
    if (key.open(SETTINGS_KEY) != 0) return;
    key.deleteValue(name);
}

struct ListedValue {
    std::string name;
    std::string text;
};

// A value's text: a string in double quotes, a number in signed decimal.
std::string valueText(uint32_t type, const std::vector<uint8_t>& data, uint32_t size)
{
    if (type == REG_SZ) {
        std::string text(reinterpret_cast<const char*>(data.data()), size);
        return "\"" + text.substr(0, text.find('\0')) + "\"";
    }
    if (type == REG_DWORD && size >= 4) {
        int32_t number;
        std::memcpy(&number, data.data(), 4);
        return std::to_string(number);
    }
    return "";
}

void listCommand(String& response)
{
    RegistryKey key;
    uint32_t count, longestName, longestData;
    if (key.open(SETTINGS_KEY) != REGISTRY_OK) return;
    if (key.queryInfo(count, longestName, longestData) != REGISTRY_OK) return;

    std::vector<ListedValue> values;
    std::vector<char> name(longestName + 1);
    std::vector<uint8_t> data(longestData + 1);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t type, size = uint32_t(data.size());
        if (key.enumValue(i, name.data(), uint32_t(name.size()), type, data.data(), size) != REGISTRY_OK) continue;
        values.push_back({name.data(), valueText(type, data, size)});
    }
    // A bubble sort that swaps only names comparing greater keeps equal names in order.
    for (size_t pass = 1; pass < values.size(); pass++)
        for (size_t i = 0; i + pass < values.size(); i++)
            if (strcasecmp(values[i].name.c_str(), values[i + 1].name.c_str()) > 0) std::swap(values[i], values[i + 1]);

    for (const ListedValue& value : values) {
        response.append(value.name.c_str());
        response.append(std::string(longestName + 1 - value.name.size(), ' ').c_str());
        response.append(value.text.c_str());
        response.append("\r\n");
    }
}

void cpuCommand(String& response)
{
    response.append(cpuVendor);
    if (cpuBrand[0]) {
        response.append(", ");
        response.append(cpuBrand);
    }
    uint64_t megahertz = (measureCpuFrequency() + 500000) / 1000000;
    response.appendFormat(", %dMHz", int(megahertz));
}

} // namespace

bool runConsoleLine(const char* line, String& log, ConsoleHost& host)
{
    if (!line[0]) return false;

    Tokenizer tokenizer;
    tokenizer.setText(line);
    char command[Tokenizer::BUFFER_SIZE] = "";
    tokenizer.nextToken(command, isIdentStart);

    String response;
    if (strcasecmp(command, "clear") == 0) {
        log.assign("");
    } else if (strcasecmp(command, "help") == 0) {
        helpCommand(response);
    } else if (strcasecmp(command, "set") == 0) {
        setCommand(tokenizer);
    } else if (strcasecmp(command, "rm") == 0 || strcasecmp(command, "del") == 0) {
        removeCommand(tokenizer);
    } else if (strcasecmp(command, "exit") == 0) {
        host.toggleConsole();
    } else if (strcasecmp(command, "quit") == 0) {
        host.quit();
    } else if (strcasecmp(command, "cpu") == 0) {
        cpuCommand(response);
    } else if (strcasecmp(command, "list") == 0 || strcasecmp(command, "ls") == 0) {
        listCommand(response);
    } else if (!host.processCommand(line, response)) {
        response.assign("Invalid command. Type help for a list of valid commands.");
    }

    if (response.getLength() == 0) response.assign("Command OK");
    response.trimRight(" \r\n\t");
    log.append("\r\n> ");
    log.append(line);
    log.append("\r\n");
    log.append(response);
    return true;
}
