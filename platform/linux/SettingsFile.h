#pragma once
// The file $XDG_CONFIG_HOME/Zorva/settings.reg (default ~/.config/Zorva).
#include "platform/SettingsText.h"

#include <cstddef>
#include <string>

enum class SettingsLoad {
    OK,
    ABSENT,      // no file: reads as empty
    CORRUPT,     // not parsable: reads as empty, moved aside before it is replaced
    UNREADABLE,  // exists but cannot be read, or is too large: must not be replaced
};

// Far more than the program ever writes: a larger file is read as empty,
// said once on standard error, and kept as it is.
constexpr size_t MAX_SETTINGS_FILE = 16 << 20;

std::string settingsDirectory();
std::string settingsPath();

// For UNREADABLE, reason (when given) says why, in the system's words.
SettingsLoad loadSettings(SettingsDocument& document, std::string* reason = nullptr);
// How many times the file has been read in this process.
unsigned long settingsLoadCount();

// Replaces the file whole or not at all: a temporary file in the same
// directory, flushed to disk, renamed over the old one. When the file is a
// symbolic link, the file it leads to is replaced (or made, for a dangling
// link) and the link stays. A corrupt file is first moved to
// settings.reg.bad (or .bad.1, .bad.2, ... when taken) beside it.
// Fails at once when previous is UNREADABLE. On failure reason (when given)
// says why.
bool saveSettings(const SettingsDocument& document, SettingsLoad previous, std::string* reason = nullptr);

// Records that a write of the settings failed for that reason and returns
// the message "cannot save settings to <path>: <reason>". The first such
// message of the process also goes to standard error.
const std::string& reportWriteFailure(const std::string& reason);
