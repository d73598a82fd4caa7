// Per-thread message queues: what a thread has to retrieve, in the platform's order:
// messages sent from other threads, posted messages, input, WM_PAINT while a window
// has an invalid region, WM_TIMER.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "win32.h"

namespace user {

struct SentMessage {
    MSG msg{};
    LRESULT result = 0;
    bool done = false;
};

// Input from the host as it waits in the queue. Its window is chosen when it is
// retrieved, as on the platform: the capture window or the one under the pointer for
// the mouse, the focus window for keys.
struct InputEvent {
    UINT message = 0;     // WM_MOUSEMOVE .. WM_MBUTTONUP, WM_KEYDOWN, WM_KEYUP or WM_CHAR
    POINT point{};        // the pointer, screen coordinates
    WPARAM wParam = 0;    // mouse: the MK_ state; keys: the virtual key; WM_CHAR: the character
    LPARAM lParam = 0;    // keys: repeat count, character and state bits
    DWORD time = 0;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period_ms = 0;
    uint64_t due_ms = 0;
    TIMERPROC procedure = nullptr;
};

struct ThreadQueue {
    DWORD thread_id = 0;
    // Shared with other threads (guarded by mutex): posted and sent messages.
    std::mutex mutex;
    std::condition_variable answered;  // a sent message of another thread was answered
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    std::atomic<int> pending{0};  // posted.size() + sent.size(), read without the lock
    // Used by the owning thread only.
    std::deque<InputEvent> input;
    std::vector<Timer> timers;
    int windows_to_paint = 0;  // visible windows with a non-empty update region (paint.cpp counts)
    bool quit_posted = false;
    int quit_code = 0;
    uint64_t last_poll_ms = 0;
    DWORD message_time = 0;  // time of the last retrieved message
};

// The queue of the calling thread, created on first use.
ThreadQueue& current_queue();
std::shared_ptr<ThreadQueue> current_queue_shared();

// The calling thread has windows: its waits in Sleep and in tick-count loops present
// the screen when it has changed.
void present_in_waits();

// Adds a message to a queue from any thread and wakes its thread.
void post_to(ThreadQueue& queue, const MSG& msg);
// Input queue of the calling thread (mouse moves are merged with a queued one, auto-
// repeats counted in the waiting message of their key).
void queue_input(const InputEvent& event);
// Removes every queued message addressed to a destroyed window.
void forget_window_messages(HWND hwnd);

// ---- timers (timer.cpp) ----
// The earliest due time of the thread's timers, or UINT64_MAX.
uint64_t next_timer_due(const ThreadQueue& queue);
// A due timer matching the filter becomes a WM_TIMER message; with `remove` its next
// period starts.
bool take_due_timer(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, uint64_t now_ms, MSG& out);
void kill_window_timers(ThreadQueue& queue, HWND hwnd);

// ---- paint (paint.cpp) ----
bool take_paint_message(HWND filter, UINT first, UINT last, MSG& out);

// ---- input (input.cpp) ----
// Queues every pending host event as input and serves remote window requests.
void poll_host();
// A top-level window was enabled: a close request held while it was disabled is posted.
void window_enabled(HWND hwnd);
// The first queued input matching the filter, as a message for its window; input whose
// window is gone or disabled is dropped on the way. Removing a mouse message first
// sends WM_SETCURSOR to its window (unless the mouse is captured).
bool take_input(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, MSG& out);

// The message filter of GetMessageA / PeekMessageA.
bool matches_filter(const MSG& msg, HWND filter, UINT first, UINT last);

}  // namespace user
