// Headless input: injected events in a queue, and the idle script. Whenever the layer
// would wait for input with nothing queued, the next step of the script runs instead;
// a pause step makes the following waits real for a while. Without a script a wait is
// real (woken by host::wake); ten seconds of waiting with no event and no wake abort,
// since a test would otherwise hang.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "headless_state.h"

namespace headless {
namespace {

using Clock = std::chrono::steady_clock;

// Counted from the moment Quit was queued, so later events or wakes don't extend it.
constexpr auto exhausted_limit = std::chrono::seconds(2);
constexpr auto endless_wait_limit = std::chrono::seconds(10);

// Every field is read and written under mutex. Only push and wake notify signal; a new script or a
// reset does not interrupt a wait already in progress.
struct EventState {
    std::mutex mutex;
    std::condition_variable signal;
    std::deque<host::Event> events;
    // Latched, so a wake that arrives before the wait begins is not lost; several wakes before one
    // wait count as one.
    bool woken = false;
    std::deque<Step> steps;
    bool scripted = false;
    bool quit_sent = false;
    Clock::time_point quit_time{};
    Clock::time_point pause_until{};
    Clock::time_point last_activity = Clock::now();  // the last event, wake or script
    int mouse_x = 0, mouse_y = 0;
};

EventState& state() {
    static EventState& instance = *new EventState;  // never destroyed: threads and static objects use it at exit
    return instance;
}

void push(host::Event event) {
    EventState& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Recorded on queuing, not on polling, so mouse_position can run ahead of events still in
        // the queue.
        if (event.kind == host::EventKind::MouseMove || event.kind == host::EventKind::ButtonDown ||
            event.kind == host::EventKind::ButtonUp) {
            s.mouse_x = event.x;
            s.mouse_y = event.y;
        }
        s.events.push_back(event);
        s.last_activity = Clock::now();
    }
    s.signal.notify_all();
}

host::Event mouse_event(host::EventKind kind, int x, int y, host::MouseButton button) {
    host::Event event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

host::Event simple_event(host::EventKind kind) {
    host::Event event;
    event.kind = kind;
    return event;
}

// Letter and digit key codes equal their upper-case ASCII codes, so 'Q' (0x51) gives 'q' (0x71).
// Shift is not considered; 0 means the key types nothing.
unsigned usual_character(int vk) {
    if (vk >= 'A' && vk <= 'Z') return unsigned(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return unsigned(vk);
    switch (vk) {
        case 0x20: return ' ';   // VK_SPACE
        case 0x0D: return '\r';  // VK_RETURN
        case 0x1B: return 0x1B;  // VK_ESCAPE
        case 0x08: return 0x08;  // VK_BACK
        case 0x09: return '\t';  // VK_TAB
        default: return 0;
    }
}

// Waits for an event or a wake until `deadline`; false when neither came. The caller
// holds the lock.
bool wait_until(std::unique_lock<std::mutex>& lock, Clock::time_point deadline) {
    EventState& s = state();
    bool came = s.signal.wait_until(lock, deadline, [&] { return s.woken || !s.events.empty(); });
    // Cleared on a timeout too. Queued events stay for poll_event.
    s.woken = false;
    return came;
}

}  // namespace

// Queued events and a running pause are kept. Clearing quit_sent lets each new script end with its
// own Quit.
void script(std::vector<Step> steps) {
    EventState& s = state();
    std::lock_guard lock(s.mutex);
    s.steps.assign(steps.begin(), steps.end());
    s.scripted = true;
    s.quit_sent = false;
    s.last_activity = Clock::now();
}

Step pause(int ms) {
    // The time counts from when the step runs, not from when the script is built. Taking the lock
    // here works because wait_for_event releases it before calling a step.
    return [ms] {
        EventState& s = state();
        std::lock_guard lock(s.mutex);
        s.pause_until = Clock::now() + std::chrono::milliseconds(ms);
    };
}

// A step leaves the queue before it runs, so this is already true inside the last step, and also
// when no script was set.
bool script_finished() {
    EventState& s = state();
    std::lock_guard lock(s.mutex);
    return s.steps.empty();
}

void reset_events() {
    EventState& s = state();
    std::lock_guard lock(s.mutex);
    s.events.clear();
    s.steps.clear();
    s.scripted = s.quit_sent = s.woken = false;
    s.pause_until = {};
    s.last_activity = Clock::now();
    s.mouse_x = s.mouse_y = 0;
}

void move_mouse(int x, int y) { push(mouse_event(host::EventKind::MouseMove, x, y, host::MouseButton::Left)); }

void press_button(int x, int y, host::MouseButton button) {
    push(mouse_event(host::EventKind::ButtonDown, x, y, button));
}

void release_button(int x, int y, host::MouseButton button) {
    push(mouse_event(host::EventKind::ButtonUp, x, y, button));
}

void click(int x, int y) {
    move_mouse(x, y);
    press_button(x, y);
    release_button(x, y);
}

void key_down(int virtual_key, int character, bool repeat) {
    host::Event event = simple_event(host::EventKind::KeyDown);
    event.virtual_key = virtual_key;
    // Any negative value selects the usual character: key_down('A') types 'a', while key_down('A',
    // 'A') types 'A'.
    event.character = character < 0 ? usual_character(virtual_key) : unsigned(character);
    event.repeat = repeat;
    push(event);
}

void key_up(int virtual_key) {
    host::Event event = simple_event(host::EventKind::KeyUp);
    event.virtual_key = virtual_key;
    push(event);
}

void key(int virtual_key, int character) {
    key_down(virtual_key, character);
    key_up(virtual_key);
}

void type_char(unsigned character) {
    host::Event event = simple_event(host::EventKind::Char);
    event.character = character;
    push(event);
}

void focus(bool gained) { push(simple_event(gained ? host::EventKind::FocusGained : host::EventKind::FocusLost)); }
void request_close() { push(simple_event(host::EventKind::Close)); }
void minimized(bool on) { push(simple_event(on ? host::EventKind::Minimized : host::EventKind::Restored)); }

}  // namespace headless

namespace host {

using headless::Clock;

// Never blocks, and leaves out untouched when the queue is empty.
bool poll_event(Event& out) {
    auto& s = headless::state();
    std::lock_guard lock(s.mutex);
    if (s.events.empty()) return false;
    out = s.events.front();
    s.events.pop_front();
    return true;
}

// True means "look again", not that an event is queued: a wake or a script step may have queued
// nothing. A negative timeout sets no limit of its own, yet the call can still return false, for
// instance when a pause ends.
bool wait_for_event(int timeout_ms) {
    auto& s = headless::state();
    std::unique_lock lock(s.mutex);
    if (!s.events.empty() || s.woken) {
        s.woken = false;
        return true;
    }
    Clock::time_point now = Clock::now();
    Clock::time_point timeout = timeout_ms < 0 ? Clock::time_point::max() : now + std::chrono::milliseconds(timeout_ms);
    // Checked before the script, so the next step is held back until the pause is over.
    if (s.pause_until > now) {
        return headless::wait_until(lock, std::min(timeout, s.pause_until));
    }
    if (s.scripted && !s.steps.empty()) {
        headless::Step step = std::move(s.steps.front());
        s.steps.pop_front();
        // Steps call push, script or pause, which lock this same non-recursive mutex; running one
        // with the lock held would deadlock. A step runs whatever the timeout, even 0.
        lock.unlock();
        step();
        return true;
    }
    if (s.scripted) {
        if (!s.quit_sent) {
            s.quit_sent = true;
            s.quit_time = now;
            // Queued directly because push would lock the mutex already held here.
            s.events.push_back(headless::simple_event(EventKind::Quit));
            return true;
        }
        if (now - s.quit_time > headless::exhausted_limit) {
            fprintf(stderr, "headless host: the script has ended and the program still waits for input\n");
            abort();
        }
        // Waiting in slices of at most 100 ms brings the caller back often enough for the check
        // above to notice the limit.
        return headless::wait_until(lock, std::min(timeout, now + std::chrono::milliseconds(100)));
    }
    // Time the program spends working between waits counts too, since only events, wakes, a new
    // script or a reset renew last_activity.
    if (now - s.last_activity > headless::endless_wait_limit) {
        fprintf(stderr, "headless host: the program waits for input that no script will send\n");
        abort();
    }
    // The extra millisecond gets past the strict comparison above: with the last activity at 0 s,
    // this wait ends at 10.001 s and the next call aborts.
    Clock::time_point give_up = s.last_activity + headless::endless_wait_limit + std::chrono::milliseconds(1);
    return headless::wait_until(lock, std::min(timeout, give_up));
}

void wake() {
    auto& s = headless::state();
    {
        std::lock_guard lock(s.mutex);
        // Set under the lock, so a waiter between testing its condition and going to sleep cannot
        // miss it.
        s.woken = true;
        s.last_activity = Clock::now();
    }
    s.signal.notify_all();
}

void mouse_position(int& x, int& y) {
    auto& s = headless::state();
    std::lock_guard lock(s.mutex);
    x = s.mouse_x;
    y = s.mouse_y;
}

}  // namespace host
