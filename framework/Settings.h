#pragma once
// The settings the program keeps, declared once each in a table: the
// value's name, the field it fills, and when the program writes it back.
// A missing value keeps the field's default (its initial value); a
// non-zero number counts as true.
#include <cstdint>

#include "ui/KeyBindings.h"
#include "ui/Preferences.h"

// Reads the stored key bindings (demoToggleKey is not stored).
void loadBindings(KeyBindings& bindings);
// Writes the stored key bindings, at the end of a run.
void storeBindings(const KeyBindings& bindings);

// Reads the window's preferences; the windowed rectangle too unless fullscreen.
void loadWindowPreferences(WindowPreferences& preferences, bool fullscreen);
// Writes what a closing window keeps: its windowed rectangle (unless it was
// fullscreen) and the mouse speed.
void storeWindowPlacement(const WindowPreferences& preferences, bool fullscreen);
// Writes one preference the menu changed, at once.
void storeSetting(const char* name, uint32_t value);
