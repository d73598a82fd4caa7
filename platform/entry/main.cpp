// The process entry: reads the command line (options.h), starts the host, makes and
// seeds the folder the program works in and changes into it (data_dir.h), then runs the
// program's WinMain with the platform's arguments (the module, no previous instance, an
// empty command line, SW_SHOWNORMAL), stops the host and returns WinMain's result.
// Exit codes of its own: 2 for a command line it cannot use, 1 when it cannot start.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data_dir.h"
#include "host/host.h"
#include "options.h"
#include "win32.h"

namespace {

int fail(const std::string& message, int code = 1) {
    fprintf(stderr, "mellowtint: %s\n", message.c_str());
    return code;
}

// Makes the working folder, seeds it and changes into it; false after reporting why not.
bool enter_data_dir(const std::string& given) {
    std::string dir = given.empty() ? entry::user_data_dir() : given;
    if (dir.empty()) return fail("HOME is not set: give the folder for the pages with --data-dir"), false;
    std::vector<std::string> copied;
    std::string error;
    if (!entry::seed_data_dir(entry::supplied_data_dir(), dir, copied, error)) return fail(error), false;
    if (!copied.empty()) {
        printf("mellowtint: copied %zu supplied files into %s\n", copied.size(), dir.c_str());
        fflush(stdout);  // before the program runs, also where stdout is a pipe
    }
    if (chdir(dir.c_str()) != 0) return fail("cannot change into " + dir), false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // One malloc arena for every thread: they allocate little and seldom, and a thread of
    // its own arena keeps what it freed out of the others' reach (the synthesiser's builder
    // left about 2 MiB so at start-up).
    mallopt(M_ARENA_MAX, 1);
    entry::CommandLine line = entry::parse_command_line(argc, argv);
    if (!line.error.empty()) return fail(line.error + " (see mellowtint --help)", 2);
    if (line.help) {
        fputs(entry::usage_text().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        printf("Mellowtint %s\n", MELLOWTINT_VERSION);
        return 0;
    }
    host::set_options({.windowed = line.windowed, .music = !line.no_music});
    if (!host::start()) return fail("no display could be opened (DISPLAY or WAYLAND_DISPLAY names no running display)");
    if (!enter_data_dir(line.data_dir)) {
        host::stop();
        return 1;
    }
    char no_arguments[] = "";
    int result = WinMain(GetModuleHandleA(nullptr), nullptr, no_arguments, SW_SHOWNORMAL);
    host::stop();
    return result;
}
