// The print job (module Print). While it runs inputBlocked is set, the main window is
// disabled and the abort procedure keeps the program painting; afterwards the input
// queued meanwhile is dropped and the cursor is set afresh for where the pointer is.
#include "print/print_job.h"

#include "print/print_layout.h"
#include "print/print_render.h"
#include "shell/app.h"
#include "shell/diagnostics.h"
#include "shell/input.h"
#include "shell/main_window.h"

static PRINTDLGA printDialog;

HDC ShowPrintDialog(HWND owner)
{
    printDialog = PRINTDLGA{};
    printDialog.lStructSize = sizeof printDialog;
    printDialog.hwndOwner = owner;
    printDialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    printDialog.nCopies = 1;
    if (!PrintDlgA(&printDialog))
        return nullptr;
    return printDialog.hDC;
}

BOOL CALLBACK PrintAbortProc(HDC, int)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

// Starts the document and its page and renders the page; false when either start failed.
static bool RenderDocument(HDC hdc, int xPage, int yPage)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = "Mellowtint: Printing";
    if (StartDocA(hdc, &document) <= 0 || StartPage(hdc) <= 0)
        return false;
    if (printLayout == PRINT_DEFAULT)
        RenderPrintDefault(hdc, xPage, yPage);
    else
        RenderPrintAlternate(hdc, xPage, yPage);
    return true;
}

int PrintPage(HINSTANCE, HWND owner)
{
    inputBlocked = 1;
    HDC hdc = ShowPrintDialog(owner);
    if (hdc == nullptr) {
        inputBlocked = 0;
        return 1;
    }
    int xPage = GetDeviceCaps(hdc, HORZRES);
    int yPage = GetDeviceCaps(hdc, VERTRES);
    if (!xPage && !yPage)
        AssertFailed("xPage || yPage", "Print", 49);
    currentCursor = waitCursor;
    SetCursor(waitCursor);
    EnableWindow(owner, FALSE);
    longOperationRunning = 1;
    SetAbortProc(hdc, PrintAbortProc);
    bool failed = !RenderDocument(hdc, xPage, yPage);
    if (EndPage(hdc) > 0)
        EndDoc(hdc);
    longOperationRunning = 0;
    EnableWindow(owner, TRUE);
    FlushInput();
    PostFreshMouseMove();
    DeleteDC(hdc);
    inputBlocked = 0;
    return failed ? 1 : 0;
}
