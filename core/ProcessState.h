#pragma once
// Values that live as long as the process: each layer keeps its own in one
// file (its ProcessState.cpp) and adds here how to put them back as they are
// when the program starts, so that tests can start each case afresh.

using ProcessStateReset = void (*)();

// Adds a layer's reset; returns true, for use in a static initialiser.
bool addProcessStateReset(ProcessStateReset reset);

// Runs every reset added: the process-wide values as at start-up.
void resetProcessState();
