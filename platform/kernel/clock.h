// The layer's one monotonic clock. GetTickCount, timeGetTime, message times and timers
// all read it, so they agree with each other. Waits of a thread (Sleep, and a loop that
// reads GetTickCount until it changes) sleep, doing the thread's wait work on the way.
#pragma once

#include <cstdint>

namespace kernel {

// Milliseconds of the system's monotonic clock (time since boot), 1 ms resolution.
uint64_t monotonic_ms();
// Microseconds of the same clock.
uint64_t monotonic_us();
// monotonic_ms for a thread that reads it in a busy loop (PeekMessageA): the same value,
// answered from the processor's time-stamp counter while that shows that the millisecond
// of the thread's last reading cannot have ended (where the kernel's clock runs on it).
uint64_t busy_monotonic_ms();
// The 15.625 ms system tick expressed in milliseconds: floor(ticks * 15.625).
uint64_t tick_ms();
// GetTickCount's value, for the layer's own time stamps: it never waits.
uint32_t tick_count();
// The thread did other work (it looked at its messages): its next readings of
// GetTickCount do not continue a wait for the tick.
void forget_tick_readings();

// What a thread does while it sleeps (for a thread with windows: presenting the
// screen). Called with the time (monotonic_us); returns when it wants to be called
// again, UINT64_MAX for not before the sleep ends.
using WaitWork = uint64_t (*)(uint64_t now_us);
void set_wait_work(WaitWork work);  // for the calling thread
// Sleeps until the monotonic clock reaches `deadline_us`, doing the wait work when due.
void sleep_until_us(uint64_t deadline_us);

}  // namespace kernel
