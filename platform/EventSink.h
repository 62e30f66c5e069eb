#pragma once
// What receives the platform's events: the main window implements it, so
// that the event pump never reaches up into the window or the application.

struct NativeWindow;

// Key flags of onSysKeyDown.
enum { KEYFLAG_ALT = 0x2000, KEYFLAG_REPEAT = 0x4000 };

class EventSink {
public:
    // The window whose events this sink takes; null while it has none.
    virtual NativeWindow* eventWindow() const = 0;
    // False once the window is destroyed: events are then taken and dropped.
    virtual bool acceptsEvents() const = 0;
    // False when the window's input belongs to someone else (a screensaver
    // host's window): only its own window events are delivered.
    virtual bool acceptsInput() const = 0;
    // The platform's own event, before it is translated; true when the
    // window's interface keeps it.
    virtual bool onNativeEvent(const void* event) = 0;

    virtual void onSize(int width, int height) = 0;
    virtual void onWindowPosChanged(int x, int y, int cx, int cy, bool sizeChanged) = 0;
    virtual void onClose() = 0;
    // The session asked the program to end (a termination signal, the last
    // window closed): no restart follows.
    virtual void onQuit() = 0;
    // The session is ending (log-off, shut-down): the program may be ended
    // at any moment, so what a close would keep is kept now.
    virtual void onSessionEnding() = 0;
    virtual void onKeyDown(int virtualKey) = 0;
    virtual void onKeyUp(int virtualKey) = 0;
    // A key pressed with Alt held, or F10; false leaves it to the system
    // (on Windows: Alt+F4, the keyboard menus).
    virtual bool onSysKeyDown(int virtualKey, unsigned keyFlags) = 0;
    virtual void onLButtonDown() = 0;
    // Any mouse button but the left one.
    virtual void onOtherButtonDown() = 0;
    // Mouse motion: the cursor's offset from its centre.
    virtual void onMouseMove(int dx, int dy) = 0;

protected:
    ~EventSink() = default;
};
