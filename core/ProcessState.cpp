// The resets of every layer's process-wide values, run before each test.
#include "core/ProcessState.h"

#include <vector>

namespace {

// Built on first use: layers add their resets from static initialisers.
std::vector<ProcessStateReset>& resets()
{
    static std::vector<ProcessStateReset> added;
    return added;
}

}  // namespace

bool addProcessStateReset(ProcessStateReset reset)
{
    resets().push_back(reset);
    return true;
}

void resetProcessState()
{
    for (ProcessStateReset reset : resets()) reset();
}
