// The About dialog: the program's icon, its title and the makers' lines, drawn in black
// over the light panel, with an OK button. Escape closes it like OK.
#include "ui/dialog_template.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"

static const DialogPicture aboutPictures[] = {
    {"IntroBackGrd", 0, 0},
    {"AboutTextFrame", 18, 20},
    {nullptr, 0, 0},
};

static const DialogButtonFace aboutFaces[] = {
    {IDOK, "OKButtonDown", "OKButtonUp"},
    {0, nullptr, nullptr},
};

static const DialogLook aboutLook = {aboutPictures, aboutFaces};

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
    case WM_COMMAND:
        if (wParam != IDOK && wParam != IDCANCEL)
            return FALSE;
        EndDialog(dialog, static_cast<INT_PTR>(wParam));
        return TRUE;
    }
    return PaintDialogLook(&aboutLook, message, wParam, lParam);
}
