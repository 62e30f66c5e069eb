// FrameRateRing: the last rates and the one shown.
#include "framework/FrameRate.h"

namespace {

const float NONE = 1e30f;

// The smallest sample strictly greater than v, or NONE.
float nextAbove(const float* samples, float v)
{
    float next = NONE;
    for (int i = 0; i < FrameRateRing::SIZE; i++) {
        if (samples[i] > v && samples[i] < next) next = samples[i];
    }
    return next;
}

}  // namespace

void FrameRateRing::add(float framesPerSecond)
{
    samples[position] = framesPerSecond;
    position = position == SIZE - 1 ? 0 : position + 1;
}

float FrameRateRing::select() const
{
    float v = 0;
    // With 15 distinct positive samples the eighth smallest is the median, so single spikes do not
    // show.
    for (int i = 0; i < 8; i++) v = nextAbove(samples, v);
    return v;
}

int FrameRateRing::shown() const
{
    float v = select();
    if (v >= NONE) {
        v = 0;
        for (float next = nextAbove(samples, 0); next < NONE; next = nextAbove(samples, next)) v = next;
    }
    // Converting a float of 2^31 or more to int is undefined, so the limit comes before the cast.
    if (v >= 2147483647.0f) return 2147483647;
    return int(v + 0.5f);
}
