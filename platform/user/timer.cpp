// Implements: SetTimer, KillTimer, and the WM_TIMER messages the queue synthesises when
// a timer is due and nothing else is waiting. A timer that falls behind fires once, not
// once per missed period; periods under 10 ms become 10 ms, as on the platform. A test
// host can make SetTimer fail (kernel/failure_injection.h).
#include <algorithm>

#include "kernel/clock.h"
#include "kernel/failure_injection.h"
#include "user/message_queue.h"
#include "user/window_manager.h"

namespace user {
namespace {

// Keeps timers in a ThreadQueue, keyed by window and id, with the time each is next due. SetTimer
// adds or replaces an entry, next_timer_due gives the earliest due time, and take_due_timer turns
// a due entry into a WM_TIMER message and sets its next due time. Due times are monotonic_ms
// values, so now_ms must come from the same clock.
constexpr UINT minimum_period_ms = 10;

Timer* find_timer(ThreadQueue& queue, HWND hwnd, UINT_PTR id) {
    for (Timer& timer : queue.timers)
        if (timer.hwnd == hwnd && timer.id == id) return &timer;
    return nullptr;
}

UINT_PTR free_thread_timer_id(ThreadQueue& queue) {
    // Zero is left out because SetTimer returns it for failure. With ids 1, 2 and 4 taken the
    // result is 3.
    UINT_PTR id = 1;
    while (find_timer(queue, nullptr, id)) ++id;
    return id;
}

}  // namespace

uint64_t next_timer_due(const ThreadQueue& queue) {
    uint64_t due = UINT64_MAX;
    for (const Timer& timer : queue.timers) due = std::min(due, timer.due_ms);
    return due;
}

bool take_due_timer(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, uint64_t now_ms, MSG& out) {
    for (Timer& timer : queue.timers) {
        if (timer.due_ms > now_ms) continue;
        MSG msg{timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure), kernel::tick_count(), {}};
        if (!matches_filter(msg, filter, first, last)) continue;
        // Counted from now, not from the old due time: a 10 ms timer due at 100 and taken at 135
        // is next due at 145. A mere peek leaves it due.
        if (remove) timer.due_ms = now_ms + timer.period_ms;
        out = msg;
        return true;
    }
    return false;
}

void kill_window_timers(ThreadQueue& queue, HWND hwnd) {
    std::erase_if(queue.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace user

using namespace user;

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    ThreadQueue* queue = &current_queue();
    if (hWnd) {
        Window* window = window_or_error(hWnd);
        if (!window) return 0;
        queue = window->queue.get();
        if (queue != &current_queue()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    if (should_fail_timer()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    UINT period = std::max(uElapse, minimum_period_ms);
    // Without a window, the caller's id is kept only if it names an existing thread timer, which
    // is then replaced; otherwise a free one is chosen.
    if (!hWnd) nIDEvent = find_timer(*queue, nullptr, nIDEvent) && nIDEvent ? nIDEvent : free_thread_timer_id(*queue);
    uint64_t due = kernel::monotonic_ms() + period;
    if (Timer* existing = find_timer(*queue, hWnd, nIDEvent)) {
        *existing = Timer{hWnd, nIDEvent, period, due, lpTimerFunc};
    } else {
        queue->timers.push_back(Timer{hWnd, nIDEvent, period, due, lpTimerFunc});
    }
    // A window timer with id 0 keeps that id for WM_TIMER and KillTimer; 1 is returned so that it
    // does not read as failure.
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    ThreadQueue& queue = current_queue();
    if (hWnd && !window_or_error(hWnd)) return FALSE;
    size_t before = queue.timers.size();
    std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (queue.timers.size() == before) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
