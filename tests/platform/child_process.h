// Tests that need a second process run their own executable again in a "role": a small
// function that does one thing and reports by its exit code. The child shares the
// parent's instance scope, so it sees the same mutexes, shared section and windows.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace child_process {

using Role = int (*)(const std::vector<std::string>& args);

// Runs role `args[0]` with the rest as its arguments; returns its exit code (-1 when it
// could not run or died).
int run(const std::vector<std::string>& args);

// Same, while this thread goes on retrieving and dispatching its messages, so the child
// can call on this process's windows.
int run_pumping_messages(const std::vector<std::string>& args);

// The test executable's main: runs a role when started as a child, else the tests.
int main(int argc, char** argv, const std::map<std::string, Role>& roles);

}  // namespace child_process
