#include "framework/FramePacer.h"

double FramePacer::wait(double now)
{
    if (interval <= 0) return 0;
    if (started && now < next) return next - now;
    next = started && now - next < interval ? next + interval : now + interval;
    started = true;
    return 0;
}
