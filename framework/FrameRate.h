#pragma once
// The frame-rate counter: a ring of the last 15 rates and the value shown.

class FrameRateRing {
public:
    static const int SIZE = 15;

    // Stores a sample at the write position and advances it.
    void add(float framesPerSecond);
    // Eight times over: the smallest sample strictly above the previous
    // choice, starting from 0; 1e30 once none is left. Zeros never count,
    // equal samples count once.
    float select() const;
    // The value the overlay shows: select() rounded, or, while fewer than
    // eight distinct rates are held, the highest one (0 with none).
    int shown() const;

    float samples[SIZE] = {};
    int position = 0;
};
