#pragma once
// The windowed interface in real Win32: the menu bar built from the menu
// model, the controls dialog from dialog resource 101, the About box and
// the console's two edit controls.
#include "ui/InterfaceView.h"

// An InterfaceViewFactory: the Win32 view of a main window.
std::unique_ptr<InterfaceView> makeWin32View(NativeWindow* window, void* glContext);
