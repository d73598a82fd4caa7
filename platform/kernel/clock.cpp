// Clocks: GetTickCount (steps of the 15.625 ms system tick), timeGetTime (1 ms),
// Sleep. Both counters run from boot and wrap after 2^32 ms, as on the platform.
#include "kernel/clock.h"

#include <time.h>

#include "win32.h"

namespace kernel {

uint64_t monotonic_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

uint64_t monotonic_ms() { return monotonic_us() / 1000u; }

uint64_t tick_ms() {
    constexpr uint64_t tick_us = 15625;
    return monotonic_us() / tick_us * tick_us / 1000u;
}

}  // namespace kernel

DWORD WINAPI GetTickCount(void) { return DWORD(kernel::tick_ms()); }

DWORD WINAPI timeGetTime(void) { return DWORD(kernel::monotonic_ms()); }

void WINAPI Sleep(DWORD dwMilliseconds) {
    timespec wait{time_t(dwMilliseconds / 1000), long(dwMilliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}
