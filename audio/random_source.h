// The program's random numbers: a 15-bit linear congruential generator that reseeds
// itself from the multimedia clock after every 1000 draws. Only NoRepeatPicker uses it.
#pragma once

#include <cstdint>

#include "win32.h"

struct RandomSource {
    RandomSource();  // seeds from timeGetTime, with the draw count at 0

    // A pseudo-random integer in low..high (one generator draw, or two combined into
    // 30 bits when high is 32767 or more).
    int Draw(int low, int high);
    void Reseed();  // state = timeGetTime(), draw count = 0
    int NextBits(); // one generator step: 15 bits, 0 to 32767

    int32_t drawCount;  // draws since the last seeding
    uint32_t state;
};

// Defined with the program's other static objects in shell/win_main.cpp.
extern RandomSource randomSource;
