// The system window classes of the controls and the dialog manager. The window manager
// registers them once, before the program runs; class names compare without case.
#pragma once

#include "win32.h"

namespace user {

// "button": BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW and BS_RADIOBUTTON.
WNDCLASSA button_class();
// "static": SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE text and SS_ICON.
WNDCLASSA static_class();
// The standard dialog class "#32770", whose procedure is DefDlgProcA.
WNDCLASSA dialog_class();

inline constexpr const char* kDialogClassName = "#32770";

}  // namespace user
