#pragma once
// The game's own pseudo-random generator: uniform 15-bit values 0..32767,
// the same sequence for the same seed on every platform.
#include <cstdint>

class ChessRandom {
public:
    static const int MAX_VALUE = 32767;

    void seed(uint32_t value) { state = value; }

    int next()
    {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFFu);
    }

private:
    uint32_t state = 1;
};
