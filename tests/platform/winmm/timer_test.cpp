// The multimedia timer: capabilities, periods, periodic and one-shot events on the
// timer thread, and timeKillEvent from another thread and from inside the callback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "eventually.h"
#include "win32.h"
#include "winmm/timer.h"

namespace {

using namespace std::chrono_literals;

// Shared between a test and its timer callbacks; the fields are atomic because the test polls them
// while the timer thread writes. caller is set at construction, so a Counter has to be built on
// the thread that on_other_thread is to be checked against.
struct Counter {
    std::atomic<int> calls{0};
    std::atomic<UINT> last_id{0};
    std::atomic<bool> on_other_thread{true};
    std::thread::id caller = std::this_thread::get_id();
};

void CALLBACK count_call(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* counter = reinterpret_cast<Counter*>(user);
    counter->last_id = id;
    if (std::this_thread::get_id() == counter->caller) counter->on_other_thread = false;
    // Counted last, so a test that has seen the new count also sees the id and the thread flag of
    // that call.
    ++counter->calls;
}

TEST(Timer, device_caps_report_a_one_millisecond_minimum_period) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_GE(caps.wPeriodMax, 1000u);
    EXPECT_NE(timeGetDevCaps(&caps, sizeof caps - 1), TIMERR_NOERROR);
    EXPECT_NE(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOERROR);
}

TEST(Timer, each_end_period_must_match_a_begin_period) {
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    // Begins are counted per period: an end without a begin is refused, two begins of 7 allow
    // exactly two ends, and the third is refused again.
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOCANDO);
}

TEST(Timer, periodic_event_calls_back_on_the_timer_thread_until_killed) {
    Counter counter;
    UINT id = timeSetEvent(1, 0, count_call, DWORD_PTR(&counter), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(eventually([&] { return counter.calls >= 20; }));
    ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    // Read only after the kill has returned, when the count must be final: a later callback would
    // write to a counter on this test's stack.
    int calls = counter.calls;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(counter.calls, calls);
    EXPECT_EQ(counter.last_id, id);
    EXPECT_TRUE(counter.on_other_thread);
    EXPECT_NE(timeKillEvent(id), TIMERR_NOERROR) << "already killed";
}

struct Call {
    std::chrono::steady_clock::time_point due, ran;
};

// The mutex guards the vector, which note_call grows on the timer thread.
struct Calls {
    std::mutex mutex;
    std::vector<Call> calls;
};

void CALLBACK note_call(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* calls = reinterpret_cast<Calls*>(user);
    std::lock_guard lock(calls->mutex);
    // The due time is asked for inside the callback, so it is the one of this very call; the clock
    // beside it shows how late the call ran.
    calls->calls.push_back({winmm::timer_callback_due().value(), std::chrono::steady_clock::now()});
}

// The thread wakes about ten times a second and then runs every period that has fallen
// due, each callback told its own due time.
TEST(Timer, a_one_millisecond_timer_runs_in_bursts_each_callback_told_its_own_due_time) {
    Calls calls;
    UINT id = timeSetEvent(1, 0, note_call, DWORD_PTR(&calls), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    std::this_thread::sleep_for(550ms);
    // Killed before the mutex is taken: note_call locks the same mutex and the kill waits for a
    // running callback, so killing with the lock held could deadlock.
    timeKillEvent(id);
    std::lock_guard lock(calls.mutex);
    // About 550 periods pass in 550 ms, but those since the last wake may not have run yet, hence
    // the lower bound.
    ASSERT_GE(calls.calls.size(), 300u);
    // Starts at one because the first call opens a burst without a gap before it.
    int bursts = 1;
    for (size_t i = 1; i < calls.calls.size(); ++i) {
        // Neighbouring calls are due exactly 1 ms apart even when they run back to back, so a due
        // time may not be derived from the moment the thread woke.
        ASSERT_EQ(calls.calls[i].due - calls.calls[i - 1].due, 1ms) << "call " << i;
        ASSERT_GE(calls.calls[i].ran, calls.calls[i].due) << "call " << i << " ran early";
        // Calls of one burst follow each other closely, so a pause of more than 20 ms marks a new
        // wake. With wakes about 100 ms apart, 550 ms holds five or six bursts, and the limits of
        // 3 and 7 leave room for scheduling.
        if (calls.calls[i].ran - calls.calls[i - 1].ran > 20ms) ++bursts;
    }
    EXPECT_LE(bursts, 7) << "the thread woke more often than every 100 ms";
    EXPECT_GE(bursts, 3) << "the periods did not come in bursts";
}

TEST(Timer, one_shot_event_calls_back_once) {
    Counter counter;
    ASSERT_NE(timeSetEvent(2, 0, count_call, DWORD_PTR(&counter), TIME_ONESHOT), 0u);
    ASSERT_TRUE(eventually([&] { return counter.calls == 1; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(counter.calls, 1);
}

TEST(Timer, events_that_cannot_run_are_refused) {
    Counter counter;
    EXPECT_EQ(timeSetEvent(0, 0, count_call, DWORD_PTR(&counter), TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(1, 0, nullptr, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(1, 0, count_call, DWORD_PTR(&counter), TIME_PERIODIC | 0x0010), 0u);
    EXPECT_NE(timeKillEvent(0xFFFFFF), TIMERR_NOERROR);
    // No event has id 0 (what timeSetEvent returns on failure); killing it returns at once.
    EXPECT_EQ(timeKillEvent(0), MMRESULT(MMSYSERR_INVALPARAM));
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(counter.calls, 0);
}

// Id 0 is never a timer's: refused at once, also while no callback runs (a wait for
// "the running callback of timer 0" would never end).
TEST(Timer, kill_of_id_zero_is_refused_at_once) {
    Counter counter;
    UINT id = timeSetEvent(1, 0, count_call, DWORD_PTR(&counter), TIME_PERIODIC);
    ASSERT_TRUE(eventually([&] { return counter.calls >= 1; }));
    // Shared with the detached thread, so that the promise outlives this test if the kill hangs
    // and the wait below gives up after two seconds.
    auto answer = std::make_shared<std::promise<MMRESULT>>();
    std::future<MMRESULT> result = answer->get_future();
    std::thread([answer] { answer->set_value(timeKillEvent(0)); }).detach();
    ASSERT_EQ(result.wait_for(2s), std::future_status::ready) << "timeKillEvent(0) did not return";
    EXPECT_EQ(result.get(), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
}

struct SlowCallback {
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
};

void CALLBACK slow_call(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* slow = reinterpret_cast<SlowCallback*>(user);
    // Only the first call gets past this line; the periods that fall due during its sleep return
    // at once instead of sleeping 100 ms each.
    if (slow->entered.exchange(true)) return;
    std::this_thread::sleep_for(100ms);
    slow->finished = true;
}

TEST(Timer, kill_from_another_thread_waits_for_the_running_callback) {
    SlowCallback slow;
    UINT id = timeSetEvent(1, 0, slow_call, DWORD_PTR(&slow), TIME_PERIODIC);
    // Once entered is set, the callback still has its 100 ms sleep ahead, so the kill arrives
    // while it runs. finished is set after that sleep and can be true below only if the kill
    // waited.
    ASSERT_TRUE(eventually([&] { return slow.entered.load(); }));
    ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_TRUE(slow.finished) << "timeKillEvent returned while the callback still ran";
}

// second_id is atomic because the timer thread writes it and the test reads it. first_id can be
// plain: only the test touches it, as first_call uses the id it is passed.
struct Restarter {
    std::atomic<int> first_calls{0};
    std::atomic<int> second_calls{0};
    UINT first_id = 0;
    std::atomic<UINT> second_id{0};
};

void CALLBACK second_call(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    ++reinterpret_cast<Restarter*>(user)->second_calls;
}

// Kills its own timer on the third call and starts another, as the sequencer does at
// the end of a song.
void CALLBACK first_call(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* r = reinterpret_cast<Restarter*>(user);
    if (++r->first_calls == 3) {
        // This runs on the timer thread inside the callback being killed, so the kill must not
        // wait for the running callback here, or it would wait for itself.
        timeKillEvent(id);
        r->second_id = timeSetEvent(1, 0, second_call, user, TIME_PERIODIC);
    }
}

TEST(Timer, kill_from_inside_the_callback_returns_and_a_timer_set_there_runs) {
    Restarter r;
    r.first_id = timeSetEvent(1, 0, first_call, DWORD_PTR(&r), TIME_PERIODIC);
    ASSERT_TRUE(eventually([&] { return r.second_calls >= 5; }));
    // Exactly three, although more periods of the first timer may already be due in the same
    // burst: the kill has to drop those too.
    EXPECT_EQ(r.first_calls, 3);
    EXPECT_EQ(timeKillEvent(r.second_id), TIMERR_NOERROR);
    EXPECT_NE(r.second_id, r.first_id);
}

TEST(Timer, timers_of_different_periods_run_side_by_side) {
    Counter fast, slow;
    UINT a = timeSetEvent(1, 0, count_call, DWORD_PTR(&fast), TIME_PERIODIC);
    UINT b = timeSetEvent(10, 0, count_call, DWORD_PTR(&slow), TIME_PERIODIC);
    // Waiting for the slower timer is enough: by its third call, some 30 ms of periods, the 1 ms
    // timer should have run about ten times as often.
    ASSERT_TRUE(eventually([&] { return slow.calls >= 3; }));
    timeKillEvent(a);
    timeKillEvent(b);
    EXPECT_GT(fast.calls, slow.calls);
}

}  // namespace
