// Headless forced failures: a count of GlobalAlloc calls from a given size on that fail
// (after letting a number of them succeed), and a switch that makes SetTimer fail.
// Allocations may come from any thread, so the counts are kept under a lock.
#include <mutex>

#include "headless_state.h"
#include "kernel/failure_injection.h"

namespace headless {
namespace {

struct Failures {
    std::mutex mutex;
    size_t at_least = 0;
    int to_pass = 0;  // large allocations still to succeed before the failures begin
    int to_fail = 0;
    bool timers = false;
};

Failures& failures() {
    static Failures& instance = *new Failures;  // never destroyed: threads allocate at exit
    return instance;
}

}  // namespace

void fail_allocations(size_t at_least, int count, int after) {
    Failures& f = failures();
    std::lock_guard lock(f.mutex);
    f.at_least = at_least;
    f.to_pass = after;
    f.to_fail = count;
}

void fail_timers(bool on) {
    Failures& f = failures();
    std::lock_guard lock(f.mutex);
    f.timers = on;
}

void reset_failures() {
    fail_allocations(0, 0, 0);
    fail_timers(false);
}

}  // namespace headless

namespace kernel {

bool should_fail_allocation(std::size_t bytes) {
    headless::Failures& f = headless::failures();
    std::lock_guard lock(f.mutex);
    if (f.to_fail == 0 || bytes < f.at_least) return false;
    if (f.to_pass > 0) {
        --f.to_pass;
        return false;
    }
    --f.to_fail;
    return true;
}

}  // namespace kernel

namespace user {

bool should_fail_timer() {
    headless::Failures& f = headless::failures();
    std::lock_guard lock(f.mutex);
    return f.timers;
}

}  // namespace user
