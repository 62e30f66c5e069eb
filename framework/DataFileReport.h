#pragma once
// What the user is told when a data file cannot be read.
#include "core/String.h"
#include "platform/Paths.h"

// "Could not read the <what> "<name>" ..." with the data folder it was read
// from, or, when no folder holds the data, every folder that was searched.
String unreadableDataFileText(const char* what, const char* name, const char* folder, const DataSearch& search);
