#include "framework/ProcessState.h"

#include "core/ProcessState.h"

float fullscreenMouseMotion = 0;
FrameRateRing frameRates;
bool settingsTroubleTold = false;
bool fallbackFormatBuilt = false;
PixelFormatRequest fallbackFormat;

void resetFrameworkState()
{
    fullscreenMouseMotion = 0;
    frameRates = FrameRateRing();
    settingsTroubleTold = false;
    fallbackFormatBuilt = false;
    fallbackFormat = PixelFormatRequest();
}

namespace {

const bool added = addProcessStateReset(resetFrameworkState);

}  // namespace
