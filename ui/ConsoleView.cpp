// ConsoleView: toggling, pane keys, the input line run, the wrapped log.
#include "ui/ConsoleView.h"

#include "core/VirtualKeys.h"
#include "core/WrapText.h"

// Hiding also withdraws a focus request not yet served, so the keyboard is not sent to a hidden
// pane.
void ConsoleView::toggle()
{
    if (consoleVisible) {
        panesShown = false;
        focusRequested = false;
    } else {
        panesShown = true;
        focusRequested = true;
    }
    consoleVisible = !consoleVisible;
}

// Escape goes through the host, not straight to toggle. Enter in the output pane does nothing.
void ConsoleView::onPaneKey(int virtualKey, bool inputPane)
{
    if (virtualKey == VK_ESCAPE) {
        host.toggleConsole();
    } else if (virtualKey == VK_RETURN && inputPane) {
        runInputLine();
    }
}

void ConsoleView::runInputLine()
{
    String line;
    line.assign(input);
    // An empty input leaves the log, its change count and the scroll request alone.
    if (line.getLength() == 0) return;
    input[0] = 0;
    runConsoleLine(line.getText(), log, host, system);
    logChanges++;
    scrollRequested = true;
}

void ConsoleView::note(const char* text)
{
    // The break goes before the text and only when the log has some, so the log never opens with a
    // blank line.
    if (log.getLength() != 0) log.append("\r\n");
    log.append(text);
    logChanges++;
    scrollRequested = true;
}

void wrapText(const char* text, int columns, std::vector<std::string>& lines)
{
    // With a width below 1 not even a single character would fit the test below.
    if (columns < 1) columns = 1;
    wrapText(text, [columns](const std::string& line) { return int(line.size()) <= columns; }, lines);
}

void ConsoleView::wrappedLines(int columns, std::vector<std::string>& lines) const
{
    wrapText(log.getText(), columns, lines);
}

int ConsoleView::firstVisibleLine(int columns) const
{
    std::vector<std::string> lines;
    wrappedLines(columns, lines);
    return firstVisibleOf(int(lines.size()));
}

// Stacks both panes up from the bottom edge: a client height of 600 puts the input at y 576 and
// the output at 374. Below a height of 226 the output's y is negative.
void ConsoleView::paneRects(int clientWidth, int clientHeight, PaneRect& output, PaneRect& input)
{
    input = {0, clientHeight - INPUT_HEIGHT, clientWidth, INPUT_HEIGHT};
    output = {0, clientHeight - INPUT_HEIGHT - OUTPUT_HEIGHT, clientWidth, OUTPUT_HEIGHT};
}
