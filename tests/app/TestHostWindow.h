#pragma once
// A window of another X connection, for hosted runs: the host's.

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
