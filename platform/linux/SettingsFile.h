#pragma once
// The file $XDG_CONFIG_HOME/Zorva/settings.reg (default ~/.config/Zorva).
#include "platform/SettingsText.h"

#include <cstddef>
#include <functional>
#include <string>

enum class SettingsLoad {
    OK,
    ABSENT,      // no file: reads as empty
    CORRUPT,     // no usable key: reads as empty, moved aside before it is replaced
    UNREADABLE,  // exists but cannot be read, is too large or not a regular file: must not be replaced
};

// Far more than the program ever writes: a larger file is read as empty,
// said once on standard error, and kept as it is.
constexpr size_t MAX_SETTINGS_FILE = 16 << 20;

std::string settingsDirectory();
std::string settingsPath();

// Never waits on the file. Lines that do not parse are said once each run
// with their numbers; the values of the other lines are read.
// For UNREADABLE, reason (when given) says why, in the system's words.
SettingsLoad loadSettings(SettingsDocument& document, std::string* reason = nullptr);
// How many times the file has been read in this process.
unsigned long settingsLoadCount();

enum class SettingsUpdate {
    WRITTEN,     // or nothing to write
    UNREADABLE,  // the file is kept as it is
    FAILED,
};

// Reads the file, lets change alter what it holds and, when change returns
// true, replaces the file whole (see SafeFile): all while holding a lock on
// the file, so that savers at the same time each keep their change. A file
// with no usable key is first moved aside to settings.reg.bad (or .bad.1,
// .bad.2, ... when taken), and that is said. On failure reason (when given)
// says why.
SettingsUpdate updateSettings(const std::function<bool(SettingsDocument&)>& change, std::string* reason = nullptr);

// Records that a write of the settings failed for that reason and returns
// the message "cannot save settings to <path>: <reason>". The first such
// message of the process also goes to standard error.
const std::string& reportWriteFailure(const std::string& reason);
