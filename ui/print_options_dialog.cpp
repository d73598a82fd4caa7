// The print options dialog: three radio buttons over the labels of the "PrintOptions"
// picture choose printLayout, which OK stores in "printer.dta"; Escape changes nothing.
// A stored value other than 0 to 2 shows no button checked and is kept unless one is chosen.
#include "print/print_layout.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"

static const DialogPicture printOptionsPictures[] = {
    {"IntroBackGrd", 0, 0},
    {"AboutTextFrame", 18, 20},
    {"PrintOptions", 54, 82},
    {nullptr, 0, 0},
};

static const DialogButtonFace printOptionsFaces[] = {
    {IDOK, "OKButtonDown", "OKButtonUp"},
    {0, nullptr, nullptr},
};

static const DialogLook printOptionsLook = {printOptionsPictures, printOptionsFaces};

static void ShowPrintLayout(HWND dialog)
{
    if (printLayout >= PRINT_DEFAULT && printLayout <= PRINT_ALTERNATE2)
        CheckRadioButton(dialog, IDC_LAYOUT0, IDC_LAYOUT2, IDC_LAYOUT0 + printLayout);
}

// The first checked button in the order 112, 113, 114; none leaves printLayout alone.
static void TakePrintLayout(HWND dialog)
{
    for (int id = IDC_LAYOUT0; id <= IDC_LAYOUT2; id++) {
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
            printLayout = id - IDC_LAYOUT0;
            return;
        }
    }
}

INT_PTR CALLBACK PrintOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog, DLG_PRINT_OPTIONS, 0);
        ShowPrintLayout(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_LAYOUT0:
        case IDC_LAYOUT1:
        case IDC_LAYOUT2:
            CheckRadioButton(dialog, IDC_LAYOUT0, IDC_LAYOUT2, static_cast<int>(wParam));
            return TRUE;
        case IDOK:
            TakePrintLayout(dialog);
            SavePrintLayout();
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return PaintDialogLook(&printOptionsLook, message, wParam, lParam);
}
