// Timers: WM_TIMER comes when a timer is due and nothing else waits, keeps coming every
// period on time, stops after KillTimer and with the window; a timer procedure is called by
// DispatchMessageA.
#include <algorithm>
#include <chrono>

#include "window_fixture.h"

namespace user_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

class Timers : public WindowTest {};

TEST_F(Timers, get_message_sleeps_until_the_timer_is_due_and_kill_timer_stops_it) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    DWORD start = timeGetTime();  // before the timer is armed: its periods count from there
    ASSERT_EQ(SetTimer(hwnd, 1, 20, nullptr), 1u);
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.message, UINT(WM_TIMER));
        EXPECT_EQ(msg.hwnd, hwnd);
        EXPECT_EQ(msg.wParam, 1u);
    }
    EXPECT_GE(timeGetTime() - start, 60u) << "three periods passed";
    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    Sleep(30);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Each period starts when its message is taken, so a message comes a period after the
// last; a wait that overslept or missed the timer shows as a gap of two periods or more.
// A few long gaps are allowed for a loaded machine.
TEST_F(Timers, a_waiting_loop_gets_the_timer_every_period_on_time) {
    constexpr int period = 20, periods = 16;
    HWND hwnd = create(0, 0, 0, 10, 10);
    SetTimer(hwnd, 1, period, nullptr);
    std::vector<Clock::time_point> arrivals{Clock::now()};
    MSG msg;
    while (arrivals.size() <= periods && GetMessageA(&msg, nullptr, 0, 0))
        if (msg.message == WM_TIMER) arrivals.push_back(Clock::now());
    std::vector<microseconds> gaps;
    for (size_t k = 1; k < arrivals.size(); ++k)
        gaps.push_back(std::chrono::duration_cast<microseconds>(arrivals[k] - arrivals[k - 1]));
    std::sort(gaps.begin(), gaps.end());
    EXPECT_GE(gaps.front(), milliseconds(period - 1)) << "none early";
    EXPECT_LT(gaps[periods / 2], milliseconds(period + period / 2)) << "the median gap";
    EXPECT_LT(gaps[periods * 3 / 4], milliseconds(2 * period)) << "the upper quartile";
}

TEST_F(Timers, a_due_timer_waits_behind_posted_messages_and_peeking_without_removing_keeps_it_due) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    SetTimer(hwnd, 5, 50, nullptr);
    Sleep(60);
    PostMessageA(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "removed: the next period has started";
}

TEST_F(Timers, a_timer_procedure_runs_from_dispatch_and_a_destroyed_window_takes_its_timers) {
    static int calls = 0;
    calls = 0;
    HWND hwnd = create(0, 0, 0, 10, 10);
    SetTimer(hwnd, 9, 10, [](HWND, UINT message, UINT_PTR id, DWORD) {
        EXPECT_EQ(message, UINT(WM_TIMER));
        EXPECT_EQ(id, 9u);
        ++calls;
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    DispatchMessageA(&msg);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen({WM_TIMER}).empty()) << "the procedure, not the window, got it";
    DestroyWindow(hwnd);
    Sleep(20);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

}  // namespace
}  // namespace user_test
