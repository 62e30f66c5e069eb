#pragma once
// Everything a windowed main window shows besides the scene: the menu bar,
// the console panes, the controls dialog and the About box. This is their
// state; the platform's views draw it.
#include "ui/ConsoleView.h"
#include "ui/ControlsDialog.h"
#include "ui/Menu.h"

class UserInterface {
public:
    // The console reaches host and system, the dialog edits bindings and
    // mouseSpeed; all must outlive the interface.
    UserInterface(ConsoleHost& host, ConsoleSystem& system, KeyBindings& bindings, int& mouseSpeed)
        : console(host, system), controls(bindings, mouseSpeed)
    {
    }
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // Closes the topmost open dialog (the About box, else the controls
    // dialog, as with Cancel); false when none is open.
    bool closeDialog();

    Menu menu;
    ConsoleView console;
    ControlsDialog controls;
    bool aboutOpen = false;
};

// The About box's text, with the maker's contact details.
const char* aboutText();
