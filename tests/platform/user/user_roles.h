// What the window manager tests' child processes can do (see child_process.h).
#pragma once

#include <string>
#include <vector>

namespace user_test {

// What a second instance does with the first one's window, read from the shared
// section: restore it if minimised, bring it forward, enable it. The exit code has a
// bit for each call that reported success (1 IsIconic, 2 ShowWindow's previous
// visibility, 4 SetForegroundWindow, 8 EnableWindow's previous disabled state).
int bring_forward(const std::vector<std::string>& args);
// Calls on a window that no process has; exit 0 when every call failed.
int poke_missing(const std::vector<std::string>& args);

}  // namespace user_test
