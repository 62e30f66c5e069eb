#pragma once
// The frame-rate limit: frames start at most once an interval, so that the
// main loop does not draw faster than the display (or the screensaver
// host) can use.

class FramePacer {
public:
    // Seconds between frame starts; 0 draws as fast as the loop runs.
    void setInterval(double seconds) { interval = seconds > 0 ? seconds : 0; }
    double getInterval() const { return interval; }

    // At now (seconds on any steady clock): 0 when a frame is due, which is
    // then counted as started; else how long until the next one is. A frame
    // that starts late moves the following ones, rather than letting them
    // hurry to catch up.
    double wait(double now);

private:
    double interval = 0;
    double next = 0;
    bool started = false;
};
