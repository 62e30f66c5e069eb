// The framework's process-wide values and their reset.
#include "framework/ProcessState.h"

#include "core/ProcessState.h"

// Defines the framework's process-wide values and the function that returns them to these same
// starting values.
float fullscreenMouseMotion = 0;
FrameRateRing frameRates;
bool settingsTroubleTold = false;
size_t settingsNotesTold = 0;
bool fallbackFormatBuilt = false;
PixelFormatRequest fallbackFormat;

void resetFrameworkState()
{
    fullscreenMouseMotion = 0;
    frameRates = FrameRateRing();
    settingsTroubleTold = false;
    settingsNotesTold = 0;
    fallbackFormatBuilt = false;
    fallbackFormat = PixelFormatRequest();
}

namespace {

// Initializing this constant registers the reset; its value is not read here.
const bool added = addProcessStateReset(resetFrameworkState);

}  // namespace
