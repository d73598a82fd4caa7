// Clocks: GetTickCount (steps of the 15.625 ms system tick), timeGetTime (1 ms),
// Sleep. Both counters run from boot and wrap after 2^32 ms, as on the platform.
// NOTE: a thread that reads the same tick count three times in a row, looking at no
// message between, is waiting for it to change (the platform's programs do so in busy
// loops); that third reading sleeps until the next tick instead of returning at once.
// The values it returns are those a spinning caller would see; only the processor
// time differs.
#include "kernel/clock.h"

#include <time.h>

#include <algorithm>

#include "win32.h"

namespace kernel {
namespace {

constexpr uint64_t tick_us = 15625;
constexpr int readings_before_sleep = 3;

thread_local WaitWork wait_work = nullptr;
thread_local uint32_t last_reading = 0;
thread_local int same_readings = 0;

void sleep_until_absolute(uint64_t wake_us) {
    timespec at{time_t(wake_us / 1000000u), long(wake_us % 1000000u) * 1000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

}  // namespace

uint64_t monotonic_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

uint64_t monotonic_ms() { return monotonic_us() / 1000u; }

uint64_t tick_ms() { return monotonic_us() / tick_us * tick_us / 1000u; }

uint32_t tick_count() { return uint32_t(tick_ms()); }

void forget_tick_readings() { same_readings = 0; }

void set_wait_work(WaitWork work) { wait_work = work; }

void sleep_until_us(uint64_t deadline_us) {
    for (uint64_t now = monotonic_us(); now < deadline_us; now = monotonic_us()) {
        uint64_t wake = deadline_us;
        if (wait_work) wake = std::min(std::max(wait_work(now), now + 100), deadline_us);
        sleep_until_absolute(wake);
    }
}

}  // namespace kernel

DWORD WINAPI GetTickCount(void) {
    using namespace kernel;
    uint32_t now = tick_count();
    if (now != last_reading) {
        last_reading = now;
        same_readings = 1;
    } else if (++same_readings >= readings_before_sleep) {
        sleep_until_us((monotonic_us() / tick_us + 1) * tick_us);
        last_reading = now = tick_count();
        same_readings = 1;
    }
    return now;
}

DWORD WINAPI timeGetTime(void) { return DWORD(kernel::monotonic_ms()); }

void WINAPI Sleep(DWORD dwMilliseconds) {
    kernel::sleep_until_us(kernel::monotonic_us() + uint64_t(dwMilliseconds) * 1000u);
}
