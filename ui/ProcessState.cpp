// The interface's process-wide values and their reset.
#include "ui/ProcessState.h"

#include "core/ProcessState.h"

bool consoleVisible = false;

void resetInterfaceState()
{
    consoleVisible = false;
}

namespace {

const bool added = addProcessStateReset(resetInterfaceState);

}  // namespace
