#pragma once
// The frame-rate limit: frames start at most once an interval, so that the
// main loop does not draw faster than the display can use; or, as
// XScreenSaver's hacks do, each frame is followed by a pause.

class FramePacer {
public:
    // Seconds between frame starts; 0 draws as fast as the loop runs.
    void setInterval(double seconds) { interval = seconds > 0 ? seconds : 0; }
    double getInterval() const { return interval; }
    // Seconds from the end of each frame to the start of the next (0: none);
    // it takes the place of the interval.
    void setPause(double seconds) { pause = seconds > 0 ? seconds : 0; }
    double getPause() const { return pause; }

    // At now (seconds on any steady clock): 0 when a frame is due, which is
    // then counted as started; else how long until the next one is. A frame
    // that starts late moves the following ones, rather than letting them
    // hurry to catch up.
    double wait(double now);
    // The frame that wait let start ended at now.
    void frameEnded(double now);

private:
    double interval = 0;
    double pause = 0;
    double next = 0;
    bool started = false;
};
