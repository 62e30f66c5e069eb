#pragma once
// The console panes of a windowed main window: a one-line input pane at the
// bottom of the client area and the read-only log above it. This is their
// state; the platform layer draws them.
#include <string>
#include <vector>

#include "ui/ConsoleInterpreter.h"
#include "ui/ProcessState.h"
#include "core/String.h"

// Lines of text broken to at most columns characters, as core/WrapText does.
void wrapText(const char* text, int columns, std::vector<std::string>& lines);

struct PaneRect {
    int x, y, width, height;
};

class ConsoleView {
public:
    static const int INPUT_HEIGHT = 24;
    static const int OUTPUT_HEIGHT = 202;
    static const int VISIBLE_LINES = 15;
    static const int INPUT_SIZE = 1024;

    ConsoleView(ConsoleHost& host, ConsoleSystem& system) : host(host), system(system) {}

    // Shows the panes and asks for the input focus, or hides them; flips consoleVisible.
    void toggle();
    // A key pressed in a pane: Escape toggles, Enter in the input pane runs the line.
    void onPaneKey(int virtualKey, bool inputPane);
    // Runs the input pane's text and empties it.
    void runInputLine();
    // Adds a line of the program's own to the log.
    void note(const char* text);

    // The log as an output pane columns characters wide shows it.
    void wrappedLines(int columns, std::vector<std::string>& lines) const;
    // The wrapped line shown at the top of the output pane: the last 15 in view.
    int firstVisibleLine(int columns) const;
    // The same for a log of lineCount wrapped lines.
    static int firstVisibleOf(int lineCount) { return lineCount > VISIBLE_LINES ? lineCount - VISIBLE_LINES : 0; }
    static void paneRects(int clientWidth, int clientHeight, PaneRect& output, PaneRect& input);

    bool panesShown = false;
    // Set when the input pane should take the keyboard focus.
    bool focusRequested = false;
    // Set when the output pane should scroll to firstVisibleLine.
    bool scrollRequested = false;
    char input[INPUT_SIZE] = {};
    String log;
    // Counts the changes of the log made through the console.
    unsigned logChanges = 0;

private:
    ConsoleHost& host;
    ConsoleSystem& system;
};
