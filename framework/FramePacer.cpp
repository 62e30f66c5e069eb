// FramePacer: the wait before the next frame.
#include "framework/FramePacer.h"

double FramePacer::wait(double now)
{
    if (started && now < next) return next - now;
    if (pause > 0) {
        // Due a pause after the frame's end (frameEnded), or after its start
        // until that is known.
        next = now + pause;
    } else if (interval > 0) {
        next = started && now - next < interval ? next + interval : now + interval;
    } else {
        return 0;
    }
    started = true;
    return 0;
}

void FramePacer::frameEnded(double now)
{
    if (pause > 0) next = now + pause;
}
