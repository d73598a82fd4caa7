// The layer's own diagnostic lines: what it chose or why something is off (the SoundFont,
// a missing audio device). They go to the program's log file in its format when logging
// is switched on (MELLOWTINT_LOG=1), and, when asked, to stderr.
#pragma once

#include <string>

namespace kernel {

enum class Also { Nothing, Stderr };

void log_line(const std::string& text, Also also = Also::Nothing);

}  // namespace kernel
