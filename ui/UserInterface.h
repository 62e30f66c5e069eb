#pragma once
// Everything a windowed main window shows besides the scene: the menu bar,
// the console panes, the controls dialog and the About box.
#include "ui/ConsoleView.h"
#include "ui/ControlsDialog.h"
#include "ui/Menu.h"

class ImGuiLayer;

class UserInterface {
public:
    explicit UserInterface(MainWindow* window);
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    Menu menu;
    ConsoleView console;
    ControlsDialog controls;
    bool aboutOpen = false;
    // The platform's drawing state, made on the first frame; released with
    // the window's user interface.
    ImGuiLayer* layer = nullptr;
};

// The About box's text, with the maker's contact details.
const char* aboutText();
