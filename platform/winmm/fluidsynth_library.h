// The synthesiser's library, opened when the MIDI output is first opened
// (kernel/lazy_library.h).
#pragma once

#include "kernel/lazy_library.h"

namespace winmm {

extern kernel::LazyLibrary fluidsynth;

}  // namespace winmm
