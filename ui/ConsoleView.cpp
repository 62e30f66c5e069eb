#include "ui/ConsoleView.h"

#include <algorithm>

#include "core/VirtualKeys.h"

bool consoleVisible = false;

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
    if (line.getLength() == 0) return;
    input[0] = 0;
    runConsoleLine(line.getText(), log, host, system);
    logChanges++;
    scrollRequested = true;
}

void ConsoleView::note(const char* text)
{
    if (log.getLength() != 0) log.append("\r\n");
    log.append(text);
    logChanges++;
    scrollRequested = true;
}

void wrapText(const char* text, int columns, std::vector<std::string>& lines)
{
    lines.clear();
    if (columns < 1) columns = 1;
    std::string line;
    for (const char* c = text;; c++) {
        if (*c == '\r') continue;
        if (*c == '\n' || *c == 0) {
            lines.push_back(line);
            line.clear();
            if (*c == 0) return;
            continue;
        }
        line += *c;
        if (int(line.size()) <= columns) continue;
        // One character too many: break after the last space that fits (a
        // space just past the edge ends the line unseen), else at the edge.
        size_t space = line.rfind(' ', size_t(columns));
        if (space != std::string::npos && space > 0) {
            lines.push_back(line.substr(0, std::min(space + 1, size_t(columns))));
            line.erase(0, space + 1);
        } else {
            lines.push_back(line.substr(0, size_t(columns)));
            line.erase(0, size_t(columns));
        }
    }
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

void ConsoleView::paneRects(int clientWidth, int clientHeight, PaneRect& output, PaneRect& input)
{
    input = {0, clientHeight - INPUT_HEIGHT, clientWidth, INPUT_HEIGHT};
    output = {0, clientHeight - INPUT_HEIGHT - OUTPUT_HEIGHT, clientWidth, OUTPUT_HEIGHT};
}
