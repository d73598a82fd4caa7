// Where the names shared between running processes live: named mutexes, the shared
// section and the window socket. One private directory per user (under
// $XDG_RUNTIME_DIR, else /tmp), with a subdirectory per host instance scope so that
// parallel tests do not see each other.
#pragma once

#include <string>

namespace kernel {

// The directory, created if missing (mode 0700); empty when it cannot be made.
std::string instance_directory();
// A name made safe to be one path component.
std::string file_name_for(const std::string& name);

}  // namespace kernel
