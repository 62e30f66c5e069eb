#include "ui/ConsoleView.h"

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
    scrollRequested = true;
}

void ConsoleView::note(const char* text)
{
    if (log.getLength() != 0) log.append("\r\n");
    log.append(text);
    scrollRequested = true;
}

int ConsoleView::firstVisibleLine() const
{
    int lines = 1;
    for (const char* c = log.getText(); *c; c++)
        if (*c == '\n') lines++;
    return lines > VISIBLE_LINES ? lines - VISIBLE_LINES : 0;
}

void ConsoleView::paneRects(int clientWidth, int clientHeight, PaneRect& output, PaneRect& input)
{
    input = {0, clientHeight - INPUT_HEIGHT, clientWidth, INPUT_HEIGHT};
    output = {0, clientHeight - INPUT_HEIGHT - OUTPUT_HEIGHT, clientWidth, OUTPUT_HEIGHT};
}
