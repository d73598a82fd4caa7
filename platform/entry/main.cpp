// The process entry: starts the host, runs the program's WinMain with the platform's
// arguments (the module, no previous instance, the command line after the program
// name, SW_SHOWNORMAL), stops the host and returns WinMain's result.
#include <cstdio>
#include <string>

#include "host/host.h"
#include "win32.h"

int main(int argc, char** argv) {
    if (!host::start()) {
        fprintf(stderr, "mellowtint: the display could not be opened\n");
        return 1;
    }
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    int result = WinMain(GetModuleHandleA(nullptr), nullptr, command_line.data(), SW_SHOWNORMAL);
    host::stop();
    return result;
}
