// The ending screen: a full-screen farewell picture shown when the main window closes.
// Only its button ends it; Escape does nothing. Input stays blocked while it is open.
#include "shell/main_window.h"
#include "ui/button_faces.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

INT_PTR CALLBACK EndingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, DLG_ENDING, 0);
        inputBlocked = 1;
        return TRUE;
    case WM_ERASEBKGND:
        return DrawBitmapAt(reinterpret_cast<HDC>(wParam), "EndingScrn", 0, 0);
    case WM_DRAWITEM:
        DrawButtonFace(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), "QuitBtnDnEnd", "QuitBtnUpEnd");
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(TransparentCtlColor(reinterpret_cast<HDC>(wParam)));
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(dialog, IDOK);
            inputBlocked = 0;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
