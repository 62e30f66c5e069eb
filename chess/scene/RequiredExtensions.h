#pragma once
// The chess scene's required extensions and the text of the box that
// names those missing.
#include "core/String.h"

struct RequiredExtension {
    const char* name;
    bool supported;
};

// Fills text with the "Missing extensions" message; false when none is missing.
bool missingExtensionsText(const RequiredExtension* extensions, int count, String& text);
