#include "platform/ProcessState.h"

#include "core/ProcessState.h"

std::string latestWriteError;
bool largeSettingsFileTold = false;

void resetPlatformState()
{
    latestWriteError.clear();
    largeSettingsFileTold = false;
}

namespace {

const bool added = addProcessStateReset(resetPlatformState);

}  // namespace
