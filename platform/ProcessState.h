#pragma once
// The platform's process-wide values: what the settings file has said once
// a run. They outlive every window and application object, so that a
// restart does not say it again.
#include <string>

// The latest reason the settings could not be written; empty while none failed.
extern std::string latestWriteError;

// Whether standard error has been told that the settings file is too large.
extern bool largeSettingsFileTold;

// Puts the values above back as at start-up.
void resetPlatformState();
