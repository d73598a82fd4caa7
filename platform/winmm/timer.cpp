// Implements: timeGetDevCaps (1 ms to 1000 s), timeBeginPeriod, timeEndPeriod (counted;
// the timer is always precise, so they change nothing else), timeSetEvent (one-shot or
// TIME_PERIODIC, TIME_CALLBACK_FUNCTION only) and timeKillEvent. One timer thread runs
// every callback, as the platform does. Deadlines are absolute: a late callback is
// followed at once by the ones it held up, so a periodic timer keeps its average rate.
// NOTE: the thread wakes at most once per `burst` and then runs every period that has
// fallen due, in order, each one told its own due time; a 1 ms timer so costs 10 wakes
// a second instead of 1000. A timer set inside a callback counts from that callback's
// due time, as if it had run on time. MIDI messages sent from a callback carry that due time, and
// the mixer plays them at it (see mixer.h), so the music does not hear the bursts.
// timeKillEvent from another thread waits for a running callback of that timer; from
// inside the callback it only cancels the timer.
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "win32.h"
#include "winmm/timer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr UINT min_period = 1;
// The shortest time between two wakes of the timer thread.
constexpr Milliseconds burst{100};
constexpr UINT max_period = 1000000;
// A timer more than this far behind skips the periods it missed instead of catching up.
constexpr Milliseconds max_catch_up{1000};

struct TimerEvent {
    UINT id;
    UINT period;
    bool periodic;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    Clock::time_point due;
};

thread_local std::optional<Clock::time_point> current_due;

class TimerThread {
public:
    // Never destroyed: the detached thread may be waiting in it at process exit.
    static TimerThread& instance() {
        static TimerThread* thread = new TimerThread;
        return *thread;
    }

    UINT add(UINT delay, bool periodic, LPTIMECALLBACK callback, DWORD_PTR user) {
        std::lock_guard lock(mutex_);
        if (!started_) {
            std::thread([this] { run(); }).detach();
            started_ = true;
        }
        UINT id = next_id_++;
        if (next_id_ == 0) next_id_ = 1;
        const Clock::time_point from = current_due.value_or(Clock::now());
        events_.push_back({id, delay, periodic, callback, user, from + Milliseconds(delay)});
        changed_.notify_one();
        return id;
    }

    bool kill(UINT id) {
        std::unique_lock lock(mutex_);
        auto it = std::find_if(events_.begin(), events_.end(), [id](const TimerEvent& e) { return e.id == id; });
        bool known = it != events_.end() || running_ == id;
        if (it != events_.end()) events_.erase(it);
        if (running_ == id && std::this_thread::get_id() != thread_id_) {
            finished_.wait(lock, [&] { return running_ != id; });
        }
        return known;
    }

private:
    void run() {
        pthread_setname_np(pthread_self(), "mm-timer");
        prctl(PR_SET_TIMERSLACK, 1UL);  // wake at the deadline, not up to 50 us after it
        // The lowest real-time priority, where the system grants it: on a busy machine
        // this keeps the lateness of a wake well under a millisecond instead of several.
        // Without the right the thread stays an ordinary one.
        sched_param priority{};
        priority.sched_priority = 1;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
        std::unique_lock lock(mutex_);
        thread_id_ = std::this_thread::get_id();
        Clock::time_point woke{};  // when the current burst began
        for (;;) {
            if (events_.empty()) {
                changed_.wait(lock);
                continue;
            }
            auto next = std::min_element(events_.begin(), events_.end(),
                                         [](const TimerEvent& a, const TimerEvent& b) { return a.due < b.due; });
            Clock::time_point now = Clock::now();
            if (now < next->due) {
                // The next burst: at the deadline, but not sooner than one burst after
                // the last one began (a copy: the event may move while unlocked).
                Clock::time_point wake = std::max(next->due, woke + burst);
                changed_.wait_until(lock, wake);
                if (Clock::now() >= wake) woke = Clock::now();
                continue;
            }
            TimerEvent event = *next;
            if (event.periodic) {
                advance(*next, now);
            } else {
                events_.erase(next);
            }
            running_ = event.id;
            lock.unlock();
            current_due = event.due;
            event.callback(event.id, 0, event.user, 0, 0);
            current_due.reset();
            lock.lock();
            running_ = 0;
            finished_.notify_all();
        }
    }

    static void advance(TimerEvent& event, Clock::time_point now) {
        Milliseconds period(event.period);
        UINT steps = 1;
        if (now - event.due > max_catch_up) {
            steps = UINT((now - event.due) / period) + 1;
        }
        event.due += period * steps;
    }

    std::mutex mutex_;
    std::condition_variable changed_;   // the set of events changed
    std::condition_variable finished_;  // a callback returned
    std::vector<TimerEvent> events_;
    UINT running_ = 0;  // id of the timer whose callback runs now
    UINT next_id_ = 1;
    std::thread::id thread_id_;
    bool started_ = false;
};

// Never destroyed: a player may end its period during process exit.
struct PeriodsInForce {
    std::mutex mutex;
    std::map<UINT, int> counts;
};
PeriodsInForce& periods() {
    static PeriodsInForce* in_force = new PeriodsInForce;
    return *in_force;
}

}  // namespace

namespace winmm {
std::optional<std::chrono::steady_clock::time_point> timer_callback_due() { return current_due; }
}  // namespace winmm

MMRESULT WINAPI timeGetDevCaps(LPTIMECAPS ptc, UINT cbtc) {
    if (!ptc || cbtc < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
    ptc->wPeriodMin = min_period;
    ptc->wPeriodMax = max_period;
    return TIMERR_NOERROR;
}

MMRESULT WINAPI timeBeginPeriod(UINT uPeriod) {
    if (uPeriod < min_period || uPeriod > max_period) return TIMERR_NOCANDO;
    std::lock_guard lock(periods().mutex);
    ++periods().counts[uPeriod];
    return TIMERR_NOERROR;
}

MMRESULT WINAPI timeEndPeriod(UINT uPeriod) {
    std::lock_guard lock(periods().mutex);
    auto& counts = periods().counts;
    auto it = counts.find(uPeriod);
    if (it == counts.end()) return TIMERR_NOCANDO;
    if (--it->second == 0) counts.erase(it);
    return TIMERR_NOERROR;
}

MMRESULT WINAPI timeSetEvent(UINT uDelay, UINT, LPTIMECALLBACK fptc, DWORD_PTR dwUser, UINT fuEvent) {
    if (uDelay < min_period || uDelay > max_period || !fptc) return 0;
    if (fuEvent & ~UINT(TIME_PERIODIC | TIME_KILL_SYNCHRONOUS)) return 0;
    return TimerThread::instance().add(uDelay, fuEvent & TIME_PERIODIC, fptc, dwUser);
}

MMRESULT WINAPI timeKillEvent(UINT uTimerID) {
    if (uTimerID == 0) return MMSYSERR_INVALPARAM;  // no timer has id 0, the idle thread's "running" id
    return TimerThread::instance().kill(uTimerID) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM;
}
