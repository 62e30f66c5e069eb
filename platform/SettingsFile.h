#pragma once
// The file $XDG_CONFIG_HOME/Zorva/settings.reg (default ~/.config/Zorva).
#include "platform/SettingsText.h"

#include <string>

enum class SettingsLoad {
    OK,
    ABSENT,      // no file: reads as empty
    CORRUPT,     // not parsable: reads as empty, moved aside before it is replaced
    UNREADABLE,  // exists but cannot be read: must not be replaced
};

std::string settingsDirectory();
std::string settingsPath();

SettingsLoad loadSettings(SettingsDocument& document);
// How many times the file has been read in this process.
unsigned long settingsLoadCount();

// Replaces the file whole or not at all: a temporary file in the same
// directory, flushed to disk, renamed over the old one. A corrupt file is
// first moved to settings.reg.bad (or .bad.1, .bad.2, ... when taken).
bool saveSettings(const SettingsDocument& document, SettingsLoad previous);
