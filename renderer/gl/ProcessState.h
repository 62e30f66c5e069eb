#pragma once
// The GL renderer's process-wide value: the extension table (`gl`, in
// GLExtensions.h). It outlives every context and window, as each new
// context's load recomputes its flags and keeps the entry points fetched.

// Empties the table, as at start-up.
void resetGLState();
