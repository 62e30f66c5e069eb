// The platform's process-wide values and their reset.
#include "platform/ProcessState.h"

#include "core/ProcessState.h"

// Defines the process-wide records and registers the function that empties them.
std::string latestWriteError;
std::vector<std::string> settingsNoteList;
std::set<std::string> badSettingsLinesTold;

void resetPlatformState()
{
    latestWriteError.clear();
    settingsNoteList.clear();
    badSettingsLinesTold.clear();
}

namespace {

// Only the initialiser matters: it registers the reset during static initialization.
const bool added = addProcessStateReset(resetPlatformState);

}  // namespace
