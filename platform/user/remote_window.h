// Window calls across processes: ShowWindow, IsIconic, SetForegroundWindow and
// EnableWindow on a window of another running instance (a handle read from the shared
// section) reach that process over a Unix socket in the instance directory. The first
// process to create a top-level window serves requests from its message loop.
#pragma once

#include <optional>

#include "win32.h"

namespace user {

enum class RemoteCall : int { ShowWindow = 1, IsIconic = 2, SetForegroundWindow = 3, EnableWindow = 4 };

// Starts serving this process's windows if no other live process does (idempotent).
void start_remote_window_service();
// Runs the requests that arrived; called from the message loop's host poll.
void serve_remote_requests();
// Asks the serving process; nullopt when none answers or the window is not there.
std::optional<LRESULT> call_remote_window(RemoteCall call, HWND hwnd, int argument);

}  // namespace user
