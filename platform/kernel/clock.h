// The layer's one monotonic clock. GetTickCount, timeGetTime, message times and timers
// all read it, so they agree with each other.
#pragma once

#include <cstdint>

namespace kernel {

// Milliseconds of the system's monotonic clock (time since boot), 1 ms resolution.
uint64_t monotonic_ms();
// Microseconds of the same clock.
uint64_t monotonic_us();
// The 15.625 ms system tick expressed in milliseconds: floor(ticks * 15.625).
uint64_t tick_ms();

}  // namespace kernel
