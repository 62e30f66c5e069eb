#pragma once
// The console's view of the system: the stored settings through the
// registry key, and the processor.
#include "ui/ConsoleInterpreter.h"

// The one instance, for every window's console.
ConsoleSystem& registryConsole();
