#pragma once
// The platform's event queue, as the main loop and the main window use it.

class MainWindow;

// An event waits in the queue (not removed).
bool eventWaiting();
// Takes one event and hands it to the window's handlers (none once the
// window is destroyed); false when no event was waiting.
bool pumpEvent(MainWindow* window);
// Queues a close request for the window; it reaches onClose from pumpEvent.
void postCloseRequest(MainWindow& window);
