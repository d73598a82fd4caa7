// The About dialog: the program's icon, its title and the makers' lines, drawn in black
// over the light panel, with an OK button. Escape closes it like OK.
#include "ui/button_faces.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/screen.h"

static void SetItemFont(HWND dialog, int id, HFONT font)
{
    SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// The version and copyright lines keep the dialog's default font.
static void SetAboutFonts(HWND dialog)
{
    SetItemFont(dialog, IDC_ABOUT_TITLE, arialBoldFonts.Get(3));
    SetItemFont(dialog, IDC_ABOUT_WEB, arialBoldFonts.Get(3));
    SetItemFont(dialog, IDC_ABOUT_ARTWORK, arialFonts.Get(1));
    SetItemFont(dialog, IDC_ABOUT_MAKER, arialFonts.Get(1));
    SetItemFont(dialog, IDC_ABOUT_ADDRESS, arialFonts.Get(1));
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, -1, 0);
        SetAboutFonts(dialog);
        return TRUE;
    case WM_ERASEBKGND:
        DrawBitmapAt(reinterpret_cast<HDC>(wParam), "IntroBackGrd", 0, 0);
        return DrawBitmapAt(reinterpret_cast<HDC>(wParam), "AboutTextFrame", 18, 20);
    case WM_DRAWITEM:
        DrawButtonFace(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), "OKButtonDown", "OKButtonUp");
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(TransparentCtlColor(reinterpret_cast<HDC>(wParam)));
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, static_cast<INT_PTR>(wParam));
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
