#pragma once
// The platform's event queue, as the main loop and the main window use it.

class EventSink;
struct NativeWindow;

// An event waits in the queue (not removed).
bool eventWaiting();
// Waits up to seconds for an event (not removed); true when one came.
bool waitForEvent(double seconds);
// Takes one event and hands it to the sink (dropped when there is none or it
// accepts no more events); false when no event was waiting.
bool pumpEvent(EventSink* sink);
// Queues a close request for the window; it reaches the sink's onClose from pumpEvent.
void postCloseRequest(NativeWindow* window);
