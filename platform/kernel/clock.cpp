// Clocks: GetTickCount (steps of the 15.625 ms system tick), timeGetTime (1 ms),
// Sleep. Both counters run from boot and wrap after 2^32 ms, as on the platform.
// NOTE: a thread that reads the same tick count three times in a row, looking at no
// message between, is waiting for it to change (the platform's programs do so in busy
// loops); that third reading sleeps until the next tick instead of returning at once.
// The values it returns are those a spinning caller would see; only the processor
// time differs.
// A busy reading of the millisecond (busy_monotonic_ms) costs a read of the time-stamp
// counter where the kernel keeps time with it: the thread's last clock reading gives the
// counter value before which its millisecond cannot have ended, with a 2 % margin on a
// rate measured by the thread itself.
#include "kernel/clock.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "win32.h"

namespace kernel {
namespace {

constexpr uint64_t tick_us = 15625;
constexpr int readings_before_sleep = 3;

thread_local WaitWork wait_work = nullptr;
thread_local uint32_t last_reading = 0;
thread_local int same_readings = 0;

#if defined(__x86_64__) || defined(__i386__)

// The counter is the kernel's clock source only where it is invariant and in step
// across processors; the kernel leaves it otherwise.
bool kernel_counts_with_tsc() {
    static const bool tsc = [] {
        FILE* f = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
        char name[16] = {};
        bool yes = f && std::fgets(name, sizeof name, f) && std::strcmp(name, "tsc\n") == 0;
        if (f) std::fclose(f);
        return yes;
    }();
    return tsc;
}

// A clock reading with the counter just before and just after it.
struct CountedReading {
    uint64_t before, after, ns;
};

CountedReading counted_reading() {
    CountedReading r{};
    timespec now{};
    r.before = __rdtsc();
    clock_gettime(CLOCK_MONOTONIC, &now);
    r.after = __rdtsc();
    r.ns = uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
    return r;
}

// Readings whose counters lie further apart than this (the thread was preempted) are
// not used: at 1 GHz or more it is at most 20 us, against 50 ms to 1 s between the two
// readings the rate is measured from (not longer, so that no suspend of the machine,
// which stops the clock, falls between them).
constexpr uint64_t widest_reading = 20000;
constexpr uint64_t shortest_rate_span_ns = 50000000, longest_rate_span_ns = 1000000000;
constexpr double margin = 0.98;

struct BusyClock {
    uint64_t ms = 0;                  // the last reading's millisecond
    uint64_t from = 0, until = 0;     // counter values between which it still holds
    CountedReading first{};           // the first tight reading, to measure the rate from
    double counts_per_ns = 0;         // 0 until measured
};
thread_local BusyClock busy;

// Reads the clock and sets the counter range in which its millisecond holds.
uint64_t read_busy_clock() {
    const CountedReading r = counted_reading();
    busy.ms = r.ns / 1000000u;
    busy.from = r.before;
    busy.until = r.before;
    if (r.after - r.before > widest_reading || !kernel_counts_with_tsc()) return busy.ms;
    if (busy.counts_per_ns == 0) {
        const uint64_t span = r.ns - busy.first.ns;
        if (busy.first.ns == 0 || span > longest_rate_span_ns || r.before < busy.first.before) busy.first = r;
        else if (span >= shortest_rate_span_ns)
            busy.counts_per_ns = double(r.before - busy.first.before) / double(span);
        return busy.ms;
    }
    // The clock was read after `before`, so no more than `left` ns remained from there.
    const uint64_t left = (busy.ms + 1) * 1000000u - r.ns;
    busy.until = r.before + uint64_t(double(left) * busy.counts_per_ns * margin);
    return busy.ms;
}

#endif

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

uint64_t busy_monotonic_ms() {
#if defined(__x86_64__) || defined(__i386__)
    const uint64_t now = __rdtsc();
    if (now >= busy.from && now < busy.until) return busy.ms;
    return read_busy_clock();
#else
    return monotonic_ms();
#endif
}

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
