// Paths as the program writes them (backslash separators) turned into POSIX paths,
// and errno values turned into the platform's error codes.
#pragma once

#include <string>

#include "win32.h"

namespace kernel {

std::string posix_path(LPCSTR path);  // every '\\' becomes '/'
DWORD error_from_errno(int error);

}  // namespace kernel
