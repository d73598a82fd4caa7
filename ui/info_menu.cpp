// The information menu: About, Printing Options and Done over the wooden panel. It keeps
// the main window's input blocked while it is open, sub-dialogs included.
#include "shell/main_window.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"

static const DialogPicture infoMenuPictures[] = {
    {"IntroBackGrd", 0, 0},
    {nullptr, 0, 0},
};

static const DialogButtonFace infoMenuFaces[] = {
    {IDC_ABOUT, "AboutDown", "AboutUp"},
    {IDC_PRINT_OPTIONS, "PrintOptDown", "PrintOptUp"},
    {IDOK, "DoneBtnDown", "DoneBtnUp"},
    {0, nullptr, nullptr},
};

static const DialogLook infoMenuLook = {infoMenuPictures, infoMenuFaces};

INT_PTR CALLBACK InfoMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, DLG_INFO, 0);
        inputBlocked = 1;
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, static_cast<INT_PTR>(wParam));
            inputBlocked = 0;
            return TRUE;
        case IDC_ABOUT:
            RunDialog(dialog, DLG_ABOUT, AboutProc, 0);
            return TRUE;
        case IDC_PRINT_OPTIONS:
            RunDialog(dialog, DLG_PRINT_OPTIONS, PrintOptionsProc, 0);
            return TRUE;
        }
        return FALSE;
    }
    return PaintDialogLook(&infoMenuLook, message, wParam, lParam);
}
