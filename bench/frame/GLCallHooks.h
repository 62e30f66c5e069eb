#pragma once
// Counts and times every GL call the program makes. The core entry points
// of GL/gl.h are defined in the measuring executable itself, so they take
// the place of the library's; the extension table's pointers are routed
// through the same hooks once the table is loaded. Each hook counts the
// call, reads the time-stamp counter around it and jumps on to the real
// entry point. x86-64 only, and for a program that calls GL from one thread.
#include <cstdint>
#include <cstdio>

struct GLCallTotals {
    uint64_t calls;
    uint64_t ticks;  // time-stamp counter ticks spent inside GL calls
};

// Sum over every hooked entry point since the program started.
GLCallTotals glCallTotals();

// Routes the loaded extension table (renderer/GLExtensions.h) through the
// hooks; call after each load of the table.
void routeGLExtensionTable();

// Where the hook of the named entry point finds the library's function, to
// put another function of the same signature in between; nullptr for a name
// without a hook. Routing the table again puts the library's back.
void (**glHookTarget(const char* name))();
// Puts replacement in front of the library's function behind the named hook
// and keeps that function in library (when not null) for replacement to call
// on; with replacement already in front, changes nothing. False when the name
// has no hook or the library no such function.
bool interposeGLHook(const char* name, void (*replacement)(), void (**library)());
// A GL function as the hooks hold it.
template <class F>
void (*erasedGLFunction(F f))()
{
    return reinterpret_cast<void (*)()>(f);
}

// Ticks a hook adds around one call, outside and inside its timed window,
// measured on a call to an empty function.
struct GLHookCost {
    double outsideTicks;
    double insideTicks;
};
GLHookCost measureGLHookCost();

// Remember every hook's count and time at the start and at the end of a
// stretch of frames; printMarkedGLCalls prints, per entry point and per
// frame, the calls made in it and the time spent inside them, longest first.
void markGLCallsStart();
void markGLCallsEnd();
void printMarkedGLCalls(FILE* out, int frames, double nsPerTick);
