#pragma once
// The console panes of a windowed main window: a one-line input pane at the
// bottom of the client area and the read-only log above it. This is their
// state; the platform layer draws them.
#include "ui/ConsoleInterpreter.h"
#include "core/String.h"

// Whether the console is meant to be shown; kept across window restarts.
extern bool consoleVisible;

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

    // The log line shown at the top of the output pane: the last 15 in view.
    int firstVisibleLine() const;
    static void paneRects(int clientWidth, int clientHeight, PaneRect& output, PaneRect& input);

    bool panesShown = false;
    // Set when the input pane should take the keyboard focus.
    bool focusRequested = false;
    // Set when the output pane should scroll to firstVisibleLine.
    bool scrollRequested = false;
    char input[INPUT_SIZE] = {};
    String log;

private:
    ConsoleHost& host;
    ConsoleSystem& system;
};
