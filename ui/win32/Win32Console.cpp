// Win32Console: the console's two edit controls.
#include "core/VirtualKeys.h"
#include "ui/ConsoleView.h"
#include "ui/win32/Resources.h"
#include "ui/win32/Win32Panes.h"

#include <cstring>
#include <string>

#include "platform/win32/Utf8.h"

namespace {

// The panes are popups owned by the main window and laid over its client
// area: Wine draws a window's GL surface over its child windows.
HWND makePane(HWND owner, int id, DWORD style)
{
    // Unicode panes: the log and the typed line hold paths of any name.
    HWND pane = CreateWindowExW(WS_EX_TOOLWINDOW, L"EDIT", L"", WS_POPUP | WS_BORDER | style, 0, 0, 0, 0, owner,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (pane) SetWindowLongPtrA(pane, GWLP_ID, id);
    return pane;
}

// The typed line as UTF-8, cut to whole characters that fit size bytes.
void readInput(HWND input, char* text, size_t size)
{
    wchar_t wide[ConsoleView::INPUT_SIZE];
    GetWindowTextW(input, wide, ConsoleView::INPUT_SIZE);
    std::string utf8 = narrow(wide);
    if (utf8.size() >= size) {
        // Back to the start of the character the cut would split.
        size_t cut = size - 1;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) cut--;
        utf8.resize(cut);
    }
    std::memcpy(text, utf8.c_str(), utf8.size() + 1);
}

}  // namespace

Win32Console::Win32Console(HWND window) : window(window)
{
    input = makePane(window, IDC_CONSOLE_INPUT, ES_AUTOHSCROLL);
    output = makePane(window, IDC_CONSOLE_OUTPUT, WS_VSCROLL | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL);
    // A cell height that fits the log's last lines into the output pane.
    const int cell = (ConsoleView::OUTPUT_HEIGHT - 4) / ConsoleView::VISIBLE_LINES;
    font = CreateFontA(cell, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    for (HWND pane : {input, output})
        if (pane && font) SendMessageA(pane, WM_SETFONT, WPARAM(font), FALSE);
    if (input) SendMessageA(input, EM_LIMITTEXT, ConsoleView::INPUT_SIZE - 1, 0);
}

Win32Console::~Win32Console()
{
    // Windows destroys owned popups together with their owner, so the panes may be gone already.
    // The font goes last, after the controls that use it.
    for (HWND pane : {input, output})
        if (pane && IsWindow(pane)) DestroyWindow(pane);
    if (font) DeleteObject(font);
}

void Win32Console::update(ConsoleView& console)
{
    if (!input || !output) return;
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    PaneRect out, in;
    ConsoleView::paneRects(client.right, client.bottom, out, in);
    out.x += origin.x, out.y += origin.y, in.x += origin.x, in.y += origin.y;
    const RECT wanted = {in.x, in.y, in.width, out.y};
    if (!EqualRect(&wanted, &placed)) {
        MoveWindow(output, out.x, out.y, out.width, out.height, TRUE);
        MoveWindow(input, in.x, in.y, in.width, in.height, TRUE);
        placed = wanted;
    }
    if (console.panesShown != shown) {
        shown = console.panesShown;
        ShowWindow(output, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        ShowWindow(input, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (!shown && (GetFocus() == input || GetFocus() == output)) SetFocus(window);
    }
    if (console.focusRequested) {
        console.focusRequested = false;
        SetFocus(input);
    }
    const bool newText = console.log.getLength() != log.size() || log != console.log.getText();
    if (!newText && !console.scrollRequested) return;
    SendMessageA(output, WM_SETREDRAW, FALSE, 0);
    if (newText) {
        log = console.log.getText();
        SetWindowTextW(output, widen(log.c_str()).c_str());
    }
    if (console.scrollRequested) {
        console.scrollRequested = false;
        // The last lines of the log in view.
        const LRESULT first = SendMessageA(output, EM_GETFIRSTVISIBLELINE, 0, 0);
        const LRESULT count = SendMessageA(output, EM_GETLINECOUNT, 0, 0);
        SendMessageA(output, EM_LINESCROLL, 0, count - first - ConsoleView::VISIBLE_LINES);
    }
    SendMessageA(output, WM_SETREDRAW, TRUE, 0);
    if (shown) RedrawWindow(output, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

bool Win32Console::processKey(ConsoleView& console, const MSG& message)
{
    if (!shown || (message.hwnd != input && message.hwnd != output)) return false;
    const bool inputPane = message.hwnd == input;
    const int key = int(message.wParam);
    if (message.message == WM_CHAR) return key == '\r' || key == 27;  // no beep for the keys acted on
    if (message.message != WM_KEYDOWN || (key != VK_RETURN && key != VK_ESCAPE)) return false;
    if (key == VK_RETURN && inputPane) {
        readInput(input, console.input, sizeof console.input);
        console.onPaneKey(VK_RETURN, true);
        SetWindowTextW(input, widen(console.input).c_str());
    } else {
        console.onPaneKey(key, inputPane);
    }
    return true;
}
