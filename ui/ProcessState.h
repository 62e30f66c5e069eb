#pragma once
// The interface's process-wide values: they outlive every main window, as a
// restart builds a new window and its interface in the same run.

// Whether the console is meant to be shown; false when the program starts.
extern bool consoleVisible;

// Puts the values above back as at start-up.
void resetInterfaceState();
