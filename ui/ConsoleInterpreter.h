#pragma once
// The console's command interpreter: runs one typed line against the log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class String;

// What the console's commands reach of the window and the application.
class ConsoleHost {
public:
    // "exit": hides the console.
    virtual void toggleConsole() = 0;
    // "quit": closes the main window.
    virtual void quit() = 0;
    // Every other word: the application's command hook.
    virtual bool processCommand(const char* line, String& response) = 0;

protected:
    ~ConsoleHost() = default;
};

// A stored value as "list" shows it.
struct ConsoleValue {
    enum Kind { TEXT, NUMBER, OTHER };
    std::string name;
    Kind kind;
    std::string text;  // TEXT
    int32_t number;    // NUMBER
};

struct CpuInfo {
    const char* vendor;
    const char* brand;  // empty when the processor reports none
    uint64_t ticksPerSecond;
};

// What the console's commands reach of the system: the stored settings
// ("set", "rm", "list") and the processor ("cpu").
class ConsoleSystem {
public:
    virtual void setNumber(const char* name, uint32_t value) = 0;
    virtual void setText(const char* name, const char* text) = 0;
    virtual void removeValue(const char* name) = 0;
    // The stored values in their stored order, and the longest name stored;
    // false when there are none to read.
    virtual bool listValues(std::vector<ConsoleValue>& values, size_t& longestName) = 0;
    virtual CpuInfo cpuInfo() = 0;

protected:
    ~ConsoleSystem() = default;
};

// Appends the prompt with line and the response to log ("clear" first empties
// it). An empty line changes nothing and gives false.
bool runConsoleLine(const char* line, String& log, ConsoleHost& host, ConsoleSystem& system);
