#pragma once
// The framework's process-wide values: they outlive every main window and
// application object, since a restart replaces the window within one run and
// the screensaver's ending counts motion over the whole run.
#include <cstddef>

#include "framework/FrameRate.h"
#include "platform/PixelFormatRequest.h"

// Mouse motion in fullscreen, accumulated for the whole run.
extern float fullscreenMouseMotion;

// The frame-rate overlay's last rates.
extern FrameRateRing frameRates;

// Whether the console has been told that the settings could not be saved,
// and how many of the things said about reading them it has been told.
extern bool settingsTroubleTold;
extern size_t settingsNotesTold;

// The fallback pixel format, built from the first request of the process.
extern bool fallbackFormatBuilt;
extern PixelFormatRequest fallbackFormat;

// Puts the values above back as at start-up.
void resetFrameworkState();
