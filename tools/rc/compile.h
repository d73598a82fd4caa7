// Turning a parsed script into the binary resources of the executable, in the
// platform's formats: string blocks of 16 counted UTF-16 strings, bitmaps as packed
// DIBs, icons and cursors as image resources plus a group directory, raw files as is.
#pragma once

#include <vector>

#include "script.h"

namespace rc {

struct Compiled {
    Id type, name;
    std::vector<unsigned char> bytes;
};

// Throws Error for unreadable or malformed files and for duplicate resources.
std::vector<Compiled> compile(const Script& script);

}  // namespace rc
