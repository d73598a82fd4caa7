// What the kernel tests' child processes can do (see child_process.h).
#pragma once

#include <string>
#include <vector>

namespace kernel_test {

// Exit 0 when _lopen(path, mode) succeeds, 1 on a sharing violation, 2 on another error.
int open_file(const std::vector<std::string>& args);
// Exit 1 when CreateMutexA(name) reports ERROR_ALREADY_EXISTS, 0 when it creates it.
int create_mutex(const std::vector<std::string>& args);
// Exits with the first byte of the shared section `name` after setting it to `value`.
int swap_shared_byte(const std::vector<std::string>& args);

}  // namespace kernel_test
