#pragma once
// Counts GL state calls that change nothing: an enable of what is enabled,
// a bind of what is bound, a mode set to the mode it has. Each checked
// entry point first asks the library for the state it would set, so the
// times measured with the check on are not the program's own.
#include <cstdio>

// Puts the checks in front of the hooked entry points; again after each
// routing of the extension table.
void checkRedundantState();

// The stretch of frames counted, as markGLCallsStart and markGLCallsEnd.
void markRedundantStart();
void markRedundantEnd();
// Per frame: the redundant calls of each entry point, with a total line.
void printRedundantState(FILE* out, int frames);
