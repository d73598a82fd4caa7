// Failures a test host can force on the layer, so a program's out-of-memory and
// no-timer paths can be run. Each host implements these; only the headless host's
// test interface ever answers true, the SDL host never does.
#pragma once

#include <cstddef>

namespace kernel {
bool should_fail_allocation(std::size_t bytes);  // GlobalAlloc of `bytes` is to fail
}  // namespace kernel

namespace user {
bool should_fail_timer();  // SetTimer is to fail
}  // namespace user
