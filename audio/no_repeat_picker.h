// Picks fill sounds at random without repeating one until every number of the range has
// come up: the first unused number at or after a random start, going round in a circle.
#pragma once

#include <cstdint>

#include "win32.h"

#define PICKER_FLAG_COUNT 35  // flags 0 to 34; the program's range is 1..34

struct NoRepeatPicker {
    // A number in low..high (within 0..34) not returned since the flags were last
    // cleared; when all are used the flags are cleared and a new cycle begins.
    int Pick(int low, int high);

    int32_t used[PICKER_FLAG_COUNT];  // 1 once the number has been returned
};

// Defined with the program's other static objects in shell/win_main.cpp.
extern NoRepeatPicker noRepeatPicker;
