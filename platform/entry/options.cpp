// Reading the command line (see options.h).
#include "options.h"

#include <cstring>

namespace entry {

// Parsing stops at the first error, so the message names the first bad argument. Switches read
// before it stay set, which is why main tests error before help and version.
CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        std::string arg = argv[i];
        if (arg == "--help") line.help = true;
        else if (arg == "--version") line.version = true;
        else if (arg == "--windowed") line.windowed = true;
        else if (arg == "--no-music") line.no_music = true;
        else if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            // The prefix test includes the equals sign, so "--data-dirs" is an unknown option.
            bool joined = arg != "--data-dir";
            // "--data-dir=/tmp/a" gives "/tmp/a". The separate form takes the next argument
            // whatever it looks like, even "--help", and ++i keeps the loop from reading it again.
            line.data_dir = joined ? arg.substr(strlen("--data-dir=")) : i + 1 < argc ? argv[++i] : "";
            // Both forms must be refused when empty, because main takes an empty data_dir as the
            // per-user folder.
            if (line.data_dir.empty()) line.error = "option '--data-dir' needs a folder";
        } else if (arg.rfind("-", 0) == 0) {
            line.error = "unknown option '" + arg + "'";
        } else {
            line.error = "unexpected argument '" + arg + "'";
        }
    }
    return line;
}

std::string usage_text() {
    return "Usage: mellowtint [OPTION]...\n"
           "A colouring book for young children: pick a colour, click into the picture.\n"
           "\n"
           "  --windowed        show the screen in a window instead of full screen\n"
           "  --no-music        play no background music (the sound effects stay)\n"
           "  --data-dir DIR    keep the pages in DIR instead of the per-user folder\n"
           "                    ($XDG_DATA_HOME/mellowtint, or ~/.local/share/mellowtint)\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "The supplied pages and music are copied into the folder when they are missing;\n"
           "a page that is already there holds a child's colouring and is never replaced.\n";
}

}  // namespace entry
