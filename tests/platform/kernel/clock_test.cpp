// The clocks: GetTickCount moves in whole steps of the 15.625 ms system tick, timeGetTime
// by single milliseconds, both forward only, and Sleep waits at least as long as asked.
// A loop waiting for the tick count to change sleeps instead of spinning.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <set>

#include "kernel/clock.h"
#include "win32.h"

namespace {

// True when the value is floor(k * 15.625) for a whole k.
bool is_tick_boundary(DWORD ms) {
    uint64_t k = (uint64_t(ms) * 1000 + 15624) / 15625;  // the smallest k with k * 15.625 >= ms
    return k * 15625 / 1000 == ms;
}

TEST(Clock, get_tick_count_advances_in_steps_of_the_system_tick) {
    std::set<DWORD> readings;
    DWORD start = timeGetTime();
    DWORD last = GetTickCount();
    while (timeGetTime() - start < 200) {
        DWORD now = GetTickCount();
        ASSERT_GE(now, last);
        if (now != last) {
            EXPECT_GE(now - last, 15u) << "no step is shorter than one tick";
            readings.insert(now);
        }
        last = now;
    }
    EXPECT_GE(readings.size(), 4u);
    for (DWORD reading : readings) EXPECT_TRUE(is_tick_boundary(reading)) << reading;
}

// A thread that is preempted misses readings, so the test looks for one step of a single
// millisecond between consecutive readings, which a clock of system ticks never makes.
TEST(Clock, time_get_time_has_millisecond_resolution_and_agrees_with_the_tick_count) {
    DWORD start = timeGetTime();
    DWORD last = start;
    bool single_step = false;
    while (!single_step && timeGetTime() - start < 2000) {
        DWORD now = timeGetTime();
        ASSERT_GE(now, last);
        single_step = now - last == 1;
        last = now;
    }
    EXPECT_TRUE(single_step) << "no step of one millisecond in 2 s";
    DWORD before = timeGetTime(), tick = GetTickCount(), after = timeGetTime();
    EXPECT_LE(tick, after);
    EXPECT_LT(int(before - tick), 17) << "the tick count lags at most one tick";
}

TEST(Clock, a_loop_waiting_for_the_tick_to_change_sees_every_tick_in_a_few_readings) {
    constexpr int ticks = 8;
    DWORD last = GetTickCount();
    int readings = 0, changes = 0;
    while (changes < ticks) {
        DWORD now = GetTickCount();
        ++readings;
        if (now == last) continue;
        EXPECT_GE(now - last, 15u);
        EXPECT_TRUE(is_tick_boundary(now)) << now;
        EXPECT_GE(timeGetTime(), now) << "the reading came no earlier than its tick";
        last = now;
        ++changes;
    }
    // A spinning reader makes hundreds of thousands of readings in 125 ms.
    EXPECT_LE(readings, 3 * ticks + 2);
}

// Readings that do not wait return the tick they read; a wait returns the next one.
TEST(Clock, only_the_third_equal_reading_with_no_look_at_the_messages_between_waits) {
    int checked = 0;
    for (int attempt = 0; attempt < 5 && checked < 3; ++attempt) {
        Sleep(20);  // a new tick: the next reading starts afresh
        DWORD first = GetTickCount(), second = GetTickCount();
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        DWORD third = GetTickCount(), fourth = GetTickCount();
        if (first != fourth) continue;  // the tick moved on between the readings: no wait to see
        EXPECT_EQ(second, first);
        EXPECT_EQ(third, first);
        EXPECT_GE(GetTickCount() - fourth, 15u) << "the third equal reading since the look waits for the tick";
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// Over 200 distinct milliseconds of busy readings, with pauses of up to 1.3 ms among
// them so that the millisecond ends at every point of a run, each reading lies between a
// clock reading just before and one just after it: the counter never answers past its
// millisecond. A loaded machine takes longer to cross them; the 20 s bound only ends a
// clock that got stuck.
TEST(Clock, a_busy_reading_of_the_millisecond_is_the_one_the_clock_gives) {
    const uint64_t start = kernel::monotonic_ms();
    std::set<uint64_t> seen;
    for (unsigned round = 0; seen.size() < 200 && kernel::monotonic_ms() - start < 20000; ++round) {
        for (int i = 0; i < 2000; ++i) {
            const uint64_t before = kernel::monotonic_ms();
            const uint64_t busy = kernel::busy_monotonic_ms();
            const uint64_t after = kernel::monotonic_ms();
            ASSERT_LE(before, busy) << "round " << round << ", reading " << i;
            ASSERT_LE(busy, after) << "round " << round << ", reading " << i;
            seen.insert(busy);
        }
        timespec pause{0, long(round * 97 % 1300) * 1000L};
        nanosleep(&pause, nullptr);
    }
    EXPECT_GE(seen.size(), 200u) << "the busy readings follow the clock";
}

TEST(Clock, sleep_waits_at_least_the_time_asked) {
    DWORD start = timeGetTime();
    Sleep(25);
    EXPECT_GE(timeGetTime() - start, 25u);
}

}  // namespace
