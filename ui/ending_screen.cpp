// The ending screen: a full-screen farewell picture shown when the main window closes.
// Only its button ends it; Escape does nothing. Input stays blocked while it is open.
#include "shell/main_window.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"

static const DialogPicture endingPictures[] = {
    {"EndingScrn", 0, 0},
    {nullptr, 0, 0},
};

static const DialogButtonFace endingFaces[] = {
    {IDOK, "QuitBtnDnEnd", "QuitBtnUpEnd"},
    {0, nullptr, nullptr},
};

static const DialogLook endingLook = {endingPictures, endingFaces};

INT_PTR CALLBACK EndingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, DLG_ENDING, 0);
        inputBlocked = 1;
        return TRUE;
    case WM_COMMAND:
        if (wParam != IDOK)
            return FALSE;
        EndDialog(dialog, IDOK);
        inputBlocked = 0;
        return TRUE;
    }
    return PaintDialogLook(&endingLook, message, wParam, lParam);
}
