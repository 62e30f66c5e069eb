#pragma once
// The platform's last error, as the debug overlay reports it.
#include "core/String.h"

// Appends the pending error text to text (after a comma when text is not
// empty) and clears it; false when no error was pending.
bool takePlatformError(String& text);
