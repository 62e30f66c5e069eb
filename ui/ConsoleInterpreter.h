#pragma once
// The console's command interpreter: runs one typed line against the log.

class String;

// What the console's commands reach outside the interpreter.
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

// Appends the prompt with line and the response to log ("clear" first empties
// it). An empty line changes nothing and gives false.
bool runConsoleLine(const char* line, String& log, ConsoleHost& host);
