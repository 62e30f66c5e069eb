#pragma once
// A window of another X connection, for hosted runs: the host's; and what
// another connection sees of the screen.

class TestHostWindow {
public:
    TestHostWindow();
    ~TestHostWindow();
    TestHostWindow(const TestHostWindow&) = delete;
    TestHostWindow& operator=(const TestHostWindow&) = delete;

    // 0 when there is no display.
    unsigned long id() const { return window; }
    // Destroys the window and waits until the server has.
    void destroy();

private:
    void* display = nullptr;
    unsigned long window = 0;
};

// Whether a mapped top-level window (no window manager) has that title.
bool topLevelWindowShown(const char* title);
