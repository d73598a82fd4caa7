// Implements: GetMessageA, PeekMessageA (PM_REMOVE, PM_NOREMOVE, ranges, window
// filter), PostMessageA, SendMessageA, PostQuitMessage, TranslateMessage,
// DispatchMessageA, WaitMessage, GetMessageTime, PostThreadMessage-style posting with a
// null window. GetMessageA sleeps in the host until an event, a post or the next timer;
// PeekMessageA asks the host for events at most once a millisecond, so it is cheap.
// Auto-repeats of a key whose message still waits go into that message's repeat count.
// Both present a changed screen when the display is due for a frame, and a thread
// with windows does so in its other waits too (Sleep, tick-count loops).
#include "user/message_queue.h"

#include <algorithm>
#include <climits>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

#include "gdi/screen.h"
#include "host/host.h"
#include "kernel/clock.h"
#include "user/window_manager.h"

namespace user {
namespace {

thread_local std::shared_ptr<ThreadQueue> this_thread_queue;

bool in_range(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Calls the procedures of messages other threads sent to this one.
void deliver_sent(ThreadQueue& queue) {
    while (queue.pending.load(std::memory_order_acquire) > 0) {
        SentMessage* sent = nullptr;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.sent.empty()) return;
            sent = queue.sent.front();
            queue.sent.pop_front();
            queue.pending.fetch_sub(1, std::memory_order_release);
        }
        LRESULT result = send_message(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam);
        std::lock_guard lock(queue.mutex);
        sent->result = result;
        sent->done = true;
        queue.answered.notify_all();
    }
}

bool take_posted(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, MSG& out) {
    if (queue.pending.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(queue.mutex);
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!matches_filter(*it, filter, first, last)) continue;
        out = *it;
        if (remove) {
            queue.posted.erase(it);
            queue.pending.fetch_sub(1, std::memory_order_release);
        }
        return true;
    }
    return false;
}

bool take_quit(ThreadQueue& queue, HWND filter, bool remove, MSG& out) {
    if (!queue.quit_posted || (filter && filter != HWND(-1))) return false;
    out = MSG{nullptr, WM_QUIT, WPARAM(queue.quit_code), 0, kernel::tick_count(), {}};
    if (remove) queue.quit_posted = false;
    return true;
}

// When a look asks the host for its events and presents a changed screen.
enum class Poll {
    when_due,    // once a millisecond
    now,         // a filtered look, or the loop has waited: the host may have something
    not_needed,  // the loop's wait found that nothing came, and it showed the screen first
};

// Host events are read after a wait that may have brought some, and otherwise once a
// millisecond.
void poll_if_due(ThreadQueue& queue, uint64_t now_ms, Poll poll) {
    if (poll == Poll::when_due && now_ms == queue.last_poll_ms) return;
    queue.last_poll_ms = now_ms;
    if (poll == Poll::not_needed) return;
    poll_host();
    gdi::present_screen_when_due(kernel::monotonic_us());
}

// One pass over the sources in retrieval order; true when a message was found.
bool find_message(ThreadQueue& queue, MSG& out, HWND filter, UINT first, UINT last, bool remove, Poll poll) {
    uint64_t now_ms = kernel::busy_monotonic_ms();
    kernel::forget_tick_readings();
    deliver_sent(queue);
    poll_if_due(queue, now_ms, poll);
    deliver_sent(queue);
    if (take_posted(queue, filter, first, last, remove, out)) return true;
    if (take_quit(queue, filter, remove, out)) return true;
    if (!queue.input.empty() && take_input(queue, filter, first, last, remove, out)) return true;
    if (queue.windows_to_paint > 0 && take_paint_message(filter, first, last, out)) return true;
    if (!queue.timers.empty() && take_due_timer(queue, filter, first, last, remove, now_ms, out)) return true;
    return false;
}

int wait_timeout_ms(const ThreadQueue& queue) {
    uint64_t due = next_timer_due(queue);
    if (due == UINT64_MAX) return -1;
    uint64_t now = kernel::monotonic_ms();
    return due <= now ? 0 : int(std::min<uint64_t>(due - now, INT_MAX));
}

// Blocks until something may have arrived: an event, a post, a sent message, a timer.
// What was drawn is shown first: a change the display cannot show yet (it was presented
// less than a refresh ago) waits for the refresh, so the thread never blocks with the
// display behind its drawing. False when the host knows that nothing came to it.
bool wait_for_more(ThreadQueue& queue) {
    uint64_t due = gdi::screen_present_due_us();
    if (due != UINT64_MAX) {
        kernel::sleep_until_us(due);
        gdi::present_screen_when_due(kernel::monotonic_us());
    }
    if (queue.pending.load(std::memory_order_acquire) > 0) return true;
    return host::wait_for_event(wait_timeout_ms(queue));
}

uint64_t present_in_wait(uint64_t now_us) {
    gdi::present_screen_when_due(now_us);
    return gdi::screen_present_due_us();
}

bool valid_filter(HWND filter) { return !filter || filter == HWND(-1) || find_window(filter); }

// The argument checks of GetMessageA and PeekMessageA; false with the error set.
bool valid_arguments(const MSG* msg, HWND filter) {
    if (msg && valid_filter(filter)) return true;
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return false;
}

}  // namespace

// A reference, not a copy of the shared pointer: PeekMessageA is on the fill's hot path.
ThreadQueue& current_queue() {
    if (!this_thread_queue) {
        this_thread_queue = std::make_shared<ThreadQueue>();
        this_thread_queue->thread_id = DWORD(syscall(SYS_gettid));
    }
    return *this_thread_queue;
}

std::shared_ptr<ThreadQueue> current_queue_shared() {
    current_queue();
    return this_thread_queue;
}

void present_in_waits() { kernel::set_wait_work(present_in_wait); }

bool matches_filter(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (!in_range(msg.message, first, last)) return false;
    if (!filter) return true;
    if (filter == HWND(-1)) return msg.hwnd == nullptr;
    return msg.hwnd && is_descendant(filter, msg.hwnd);
}

void post_to(ThreadQueue& queue, const MSG& msg) {
    {
        std::lock_guard lock(queue.mutex);
        queue.posted.push_back(msg);
        queue.pending.fetch_add(1, std::memory_order_release);
    }
    if (&queue != this_thread_queue.get()) host::wake();
}

namespace {

bool is_key(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

// An auto-repeat whose key's press still waits, as the newest keyboard input, is counted
// in that message's repeat count instead of queued, as the platform does for a program
// that falls behind.
bool coalesce_repeat(std::deque<InputEvent>& input, const InputEvent& event) {
    constexpr LPARAM previous_state = LPARAM(1) << 30;
    if (event.message != WM_KEYDOWN || !(event.lParam & previous_state)) return false;
    auto waiting = std::find_if(input.rbegin(), input.rend(), [](const InputEvent& e) { return is_key(e.message); });
    if (waiting == input.rend() || waiting->message != WM_KEYDOWN || waiting->wParam != event.wParam) return false;
    WORD count = LOWORD(waiting->lParam);
    if (count == 0xFFFF) return false;
    waiting->lParam = (waiting->lParam & ~LPARAM(0xFFFF)) | (count + 1);
    return true;
}

}  // namespace

void queue_input(const InputEvent& event) {
    ThreadQueue& queue = current_queue();
    if (event.message == WM_MOUSEMOVE && !queue.input.empty() && queue.input.back().message == WM_MOUSEMOVE) {
        queue.input.back() = event;
        return;
    }
    if (coalesce_repeat(queue.input, event)) return;
    queue.input.push_back(event);
}

void forget_window_messages(HWND hwnd) {
    ThreadQueue& queue = current_queue();
    std::lock_guard lock(queue.mutex);
    size_t before = queue.posted.size();
    std::erase_if(queue.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    queue.pending.fetch_sub(int(before - queue.posted.size()), std::memory_order_release);
}

LRESULT send_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = window_or_error(hwnd);
    if (!window) return 0;
    ThreadQueue& target = *window->queue;
    ThreadQueue& self = current_queue();
    if (&target == &self) return CallWindowProcA(window->procedure, hwnd, message, wParam, lParam);
    SentMessage sent;
    sent.msg = MSG{hwnd, message, wParam, lParam, kernel::tick_count(), {}};
    {
        std::lock_guard lock(target.mutex);
        target.sent.push_back(&sent);
        target.pending.fetch_add(1, std::memory_order_release);
    }
    host::wake();
    // While waiting, answer what is sent to this thread, so two threads sending to
    // each other do not lock up.
    for (;;) {
        {
            std::unique_lock lock(target.mutex);
            if (target.answered.wait_for(lock, std::chrono::milliseconds(2), [&] { return sent.done; }))
                return sent.result;
        }
        deliver_sent(self);
    }
}

}  // namespace user

using namespace user;

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!valid_arguments(lpMsg, hWnd)) return FALSE;
    ThreadQueue& queue = current_queue();
    // A filtered look (such as throwing away queued input) must see every event the host
    // has, however recently it was asked; the unfiltered look of a busy loop need not.
    bool filtered = hWnd || wMsgFilterMin || wMsgFilterMax;
    if (!find_message(queue, *lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg & PM_REMOVE,
                      filtered ? Poll::now : Poll::when_due))
        return FALSE;
    queue.message_time = lpMsg->time;
    return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!valid_arguments(lpMsg, hWnd)) return -1;
    ThreadQueue& queue = current_queue();
    Poll poll = Poll::when_due;
    while (!find_message(queue, *lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, poll))
        poll = wait_for_more(queue) ? Poll::now : Poll::not_needed;
    queue.message_time = lpMsg->time;
    return lpMsg->message != WM_QUIT;
}

BOOL WINAPI WaitMessage(void) {
    ThreadQueue& queue = current_queue();
    MSG msg;
    if (!find_message(queue, msg, nullptr, 0, 0, false, Poll::now)) wait_for_more(queue);
    return TRUE;
}

DWORD WINAPI GetMessageTime(void) { return current_queue().message_time; }

// A null window posts to the calling thread's own queue.
BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    ThreadQueue* queue = &current_queue();
    if (hWnd) {
        Window* window = window_or_error(hWnd);
        if (!window) return FALSE;
        queue = window->queue.get();
    }
    int x = 0, y = 0;
    host::mouse_position(x, y);
    post_to(*queue, MSG{hWnd, Msg, wParam, lParam, kernel::tick_count(), POINT{x, y}});
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return send_message(hWnd, Msg, wParam, lParam);
}

void WINAPI PostQuitMessage(int nExitCode) {
    ThreadQueue& queue = current_queue();
    queue.quit_posted = true;
    queue.quit_code = nExitCode;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
    // NOTE: the scan-code field of our key messages carries the character the key
    // types (0 for keys that type none); the platform reads it from the layout instead.
    unsigned character = unsigned(lpMsg->lParam >> 16) & 0xFF;
    if (!character) return FALSE;
    UINT message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    MSG msg = *lpMsg;
    msg.message = message;
    msg.wParam = character;
    post_to(current_queue(), msg);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    if (!lpMsg) return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        auto procedure = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        procedure(lpMsg->hwnd, WM_TIMER, UINT_PTR(lpMsg->wParam), kernel::tick_count());
        return 0;
    }
    if (!lpMsg->hwnd) return 0;
    Window* window = window_or_error(lpMsg->hwnd);
    if (!window) return 0;
    return CallWindowProcA(window->procedure, lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
