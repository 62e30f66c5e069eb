#pragma once
// The parts of the Win32 view, each kept in step with its model once per frame.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Menu.h"

class ConsoleView;
class ControlsDialog;

// The menu bar: built from the model, rebuilt when its entries change, check
// marks set with CheckMenuItem; the chosen command arrives as WM_COMMAND.
class Win32Menu {
public:
    explicit Win32Menu(HWND window) : window(window) {}
    ~Win32Menu();
    Win32Menu(const Win32Menu&) = delete;
    Win32Menu& operator=(const Win32Menu&) = delete;

    void update(const Menu& menu);
    // The command of a WM_COMMAND sent by the menu, else 0.
    int command(const MSG& message) const;

private:
    void build(const Menu& menu);
    HMENU buildPopup(const Menu& menu, int begin, int end);

    HWND window;
    HMENU bar = nullptr;
    std::vector<MenuEntry> shown;
};

// The console's two edit controls: input (1000) over the bottom 24 pixels,
// the read-only log (1001) over the 202 above it.
class Win32Console {
public:
    explicit Win32Console(HWND window);
    ~Win32Console();
    Win32Console(const Win32Console&) = delete;
    Win32Console& operator=(const Win32Console&) = delete;

    void update(ConsoleView& console);
    // Enter and Escape in the panes; true when the message is taken.
    bool processKey(ConsoleView& console, const MSG& message);

private:
    HWND window;
    HWND input = nullptr;
    HWND output = nullptr;
    HFONT font = nullptr;
    RECT placed = {};
    bool shown = false;
    std::string log;
};

// The modeless controls dialog (resource 101) while its model is open.
class Win32ControlsDialog {
public:
    explicit Win32ControlsDialog(HWND owner) : owner(owner) {}
    ~Win32ControlsDialog();
    Win32ControlsDialog(const Win32ControlsDialog&) = delete;
    Win32ControlsDialog& operator=(const Win32ControlsDialog&) = delete;

    void update(ControlsDialog& controls);
    // The dialog's keyboard navigation; true when the message is taken.
    bool processMessage(MSG& message);

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner;
    HWND dialog = nullptr;
    ControlsDialog* model = nullptr;
};

// Shows the About box on a thread of its own, so that frames go on.
void showAboutBox(HWND owner);
