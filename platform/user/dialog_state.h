// What the dialog manager keeps for each modal dialog while its loop runs, shared between
// the modal loop (dialog_box.cpp) and the dialog window procedure (dialog_window.cpp).
#pragma once

#include "win32.h"

namespace user {

struct ModalDialog {
    bool ended = false;   // EndDialog was called; the loop ends after the current message
    INT_PTR result = 0;   // EndDialog's value
    int default_id = IDOK;  // the default push button (DM_GETDEFID, DM_SETDEFID)
};

// Null when the window is not a modal dialog whose loop is running.
ModalDialog* find_modal_dialog(HWND dialog);

// Dialog window extra bytes: DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER.
inline constexpr int kDialogWindowExtra = DWLP_USER + sizeof(LONG_PTR);

}  // namespace user
