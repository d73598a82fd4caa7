// The print dialog as the user sees it: a modal dialog over the program's screen, in the
// look of the message box, with one radio button per destination and Print and Cancel.
#pragma once

#include <vector>

#include "print/destinations.h"

namespace print {

// The index of the chosen destination, or -1 when the dialog was cancelled or failed.
// Enter prints, Escape cancels.
int run_print_dialog_box(HWND owner, const std::vector<Destination>& destinations, int default_index);

}  // namespace print
