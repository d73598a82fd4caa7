// The SDL host forces no failures: allocations and timers behave as the layer makes them.
#include "kernel/failure_injection.h"

namespace kernel {
bool should_fail_allocation(std::size_t) { return false; }
}  // namespace kernel

namespace user {
bool should_fail_timer() { return false; }
}  // namespace user
