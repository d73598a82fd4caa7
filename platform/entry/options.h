// The command line of the mellowtint executable, in the GNU form: --help, --version,
// --windowed, --no-music and --data-dir DIR (or --data-dir=DIR). The options change only
// how the host runs the program; the program itself takes no arguments.
#pragma once

#include <string>

namespace entry {

struct CommandLine {
    bool help = false, version = false, windowed = false, no_music = false;
    std::string data_dir;  // empty: the per-user folder
    std::string error;     // set when the command line cannot be used: one line for the user
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The text --help prints.
std::string usage_text();

}  // namespace entry
