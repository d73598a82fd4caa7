// What the layer's own code needs from the multimedia timer beyond the API.
#pragma once

#include <chrono>
#include <optional>

#include "win32.h"

namespace winmm {

// Inside a timer callback: the time on timeGetTime's clock (the system's monotonic one)
// at which that callback was due. The periods are kept on exact deadlines, so these
// times are spaced by whole periods even when callbacks run late or in a burst; the
// mixer plays the callback's MIDI messages at them, and the headless host records them.
std::optional<std::chrono::steady_clock::time_point> timer_callback_due();

}  // namespace winmm
