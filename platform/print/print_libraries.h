// The libraries printing is made with, opened at the first print (kernel/lazy_library.h).
#pragma once

#include "kernel/lazy_library.h"

namespace print {

extern kernel::LazyLibrary cups;   // the printers and the print jobs
extern kernel::LazyLibrary cairo;  // the printed page's PDF

}  // namespace print
