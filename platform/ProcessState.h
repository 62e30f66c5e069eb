#pragma once
// The platform's process-wide values: what the settings store has said once
// a run. They outlive every window and application object, so that a
// restart does not say it again.
#include <set>
#include <string>
#include <vector>

// The latest reason the settings could not be written; empty while none failed.
extern std::string latestWriteError;

// What has been said about reading the settings, in the order said.
extern std::vector<std::string> settingsNoteList;

// The settings file's lines not understood that have been said.
extern std::set<std::string> badSettingsLinesTold;

// Puts the values above back as at start-up.
void resetPlatformState();
