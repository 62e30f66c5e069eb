#pragma once
// What the current GL context tells about itself: its errors, the driver's
// strings, its format's depth and samples, and the frame it drew.
#include "core/String.h"

// The errors GL has noted since the last call, as names joined by commas;
// empty when there are none.
void readGLErrors(String& errors);

enum DriverString { DRIVER_VENDOR, DRIVER_RENDERER, DRIVER_VERSION, DRIVER_EXTENSIONS };
// Appends the driver's string; nothing when it gives none.
void appendDriverString(String& text, DriverString which);

bool contextHasDepthBuffer();
// Samples per pixel of the context's format; 0 without multisampling.
int contextSampleCount();

// The colour buffer's width x height RGB pixels, the top row first, in a
// malloc'd block (an Image takes it over); nullptr when out of memory.
unsigned char* readFramePixels(int width, int height);
