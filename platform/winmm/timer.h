// What the layer's own code needs from the multimedia timer beyond the API.
#pragma once

#include <optional>

#include "win32.h"

namespace winmm {

// Inside a timer callback: the timeGetTime value at which that callback was due. The
// periods are kept on exact deadlines, so these values are spaced by whole periods even
// when the callback runs late; the MIDI records of the headless host use them.
std::optional<DWORD> timer_callback_due_time();

}  // namespace winmm
