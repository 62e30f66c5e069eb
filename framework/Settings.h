#pragma once
// The settings the program keeps, declared once each in a table: the
// value's name, the field it fills, and when the program writes it back.
// A missing value keeps the field's default (its initial value); a
// non-zero number counts as true. Every access to the stored settings,
// the console's by name too, goes through here.
#include <cstdint>

#include "platform/RegistryKey.h"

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
// Writes at once a preference the menu changed: the value that fills field.
void storeMenuSetting(bool WindowPreferences::*field, bool value);
void storeMenuSetting(int WindowPreferences::*field, int value);
// Writes the fullscreen resolution the menu chose, with the refresh rate
// stored for that resolution, else refreshRate.
void storeResolution(int width, int height, int refreshRate);

// Any stored value by name, for the console.
void storeNumber(const char* name, uint32_t value);
void storeText(const char* name, const char* text);
void removeStoredValue(const char* name);
// false when there is no store to read.
bool readStoredValues(SettingsKey& values);
