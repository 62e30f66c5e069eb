#pragma once
// The end of the session, whatever the main loop is doing: a lost display
// connection ends the program at once, and a termination signal asks the
// main loop to end (as the quit event) but ends the program itself when the
// loop has not ended within a grace time, e.g. inside a frame that never
// returns; the grace ends when main returns. Each way leaves one line on
// standard error.

// Installs both, once; the display watch needs the display opened first.
// Termination signals no longer reach SDL's own handlers.
void watchSessionEnd();

// Asks the main loop to end as a termination signal does, from any thread;
// when the grace time runs out the program ends, saying graceMessage (one
// line, kept as given).
void askToEnd(const char* graceMessage);

// A termination signal has come, or askToEnd was called.
bool askedToEnd();

// Queues the quit event once a termination signal has come; the event pump
// calls it whenever it looks at the queue.
void queueQuitOnTermination();

// The grace time after a termination signal, in seconds.
constexpr double TERMINATION_GRACE_SECONDS = 1.5;
