// The clocks: GetTickCount moves in whole steps of the 15.625 ms system tick, timeGetTime
// by single milliseconds, both forward only, and Sleep waits at least as long as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

TEST(Clock, sleep_waits_at_least_the_time_asked) {
    DWORD start = timeGetTime();
    Sleep(25);
    EXPECT_GE(timeGetTime() - start, 25u);
}

}  // namespace
