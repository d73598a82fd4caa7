// The information menu: About, Printing Options and Done over the wooden panel. It keeps
// the main window's input blocked while it is open, sub-dialogs included.
#include "shell/main_window.h"
#include "ui/button_faces.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

static void DrawInfoMenuButton(const DRAWITEMSTRUCT* item)
{
    switch (item->CtlID) {
    case IDC_ABOUT:
        DrawButtonFace(item, "AboutDown", "AboutUp");
        break;
    case IDC_PRINT_OPTIONS:
        DrawButtonFace(item, "PrintOptDown", "PrintOptUp");
        break;
    case IDOK:
        DrawButtonFace(item, "DoneBtnDown", "DoneBtnUp");
        break;
    }
}

INT_PTR CALLBACK InfoMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, DLG_INFO, 0);
        inputBlocked = 1;
        return TRUE;
    case WM_ERASEBKGND:
        return DrawBitmapAt(reinterpret_cast<HDC>(wParam), "IntroBackGrd", 0, 0);
    case WM_DRAWITEM:
        DrawInfoMenuButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(TransparentCtlColor(reinterpret_cast<HDC>(wParam)));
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
    return FALSE;
}
