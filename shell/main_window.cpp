// The main window procedure: the screen states, painting per state, the commands of the
// buttons and shortcuts, page navigation and the message texts of the string table.
#include "shell/main_window.h"

#include "audio/music_controller.h"
#include "page/page_file.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "shell/app.h"
#include "shell/input.h"
#include "ui/button_bar.h"
#include "ui/dialog_template.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

int ScreenState = 3;
int inputBlocked = 0;

static char textSlots[2][512];

LPSTR LoadText(UINT id, int slot)
{
    LoadStringA(hInst, static_cast<WORD>(id), textSlots[slot], 511);
    return textSlots[slot];
}

void FlushInput()
{
    MSG msg;
    while (PeekMessageA(&msg, hwndMain, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (PeekMessageA(&msg, hwndMain, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

// No page of the table loads: say so and end the program (no ending screen, no save).
static LRESULT GiveUpWithoutPages()
{
    LPSTR text = LoadText(9, 0);
    LPSTR caption = LoadText(5, 1);
    MessageBoxA(hwndMain, text, caption, MB_OK);
    return CleanUpAndQuit(hwndMain);
}

LRESULT LeaveIntro(HWND hwnd)
{
    LoadPrintLayout();
    EnableWindow(hwnd, FALSE);
    inputBlocked = 0;
    ScreenState = 1;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Saves the current page and moves `step` (+1 or -1) round the ring of six to the next
// page that loads. A page that fails shows its message and is skipped; after a whole
// round without a load (the saved page itself included) the program gives up. While
// the search runs no page is loaded, so the page commands and clicks are ignored as
// during a fill, even if something enables the window under a message box.
static LRESULT TurnPage(HWND hwnd, int step)
{
    SavePage(PageTable[currentPage].fileName);
    bool loaded = false;
    longOperationRunning = 1;
    for (int tries = 0; tries < PAGE_COUNT && !loaded; ++tries) {
        currentPage = (currentPage + step + PAGE_COUNT) % PAGE_COUNT;
        loaded = LoadPage(PageTable[currentPage].fileName);
    }
    longOperationRunning = 0;
    if (!loaded)
        return GiveUpWithoutPages();
    HDC hdc = GetDC(hwndMain);
    DrawPage(hdc);
    ReleaseDC(hwndMain, hdc);
    hdc = GetDC(hwnd);
    DrawTitleStrip(hdc, currentPage);
    ReleaseDC(hwnd, hdc);
    SetFocus(hwnd);
    return 0;
}

LRESULT NextPage(HWND hwnd)
{
    return TurnPage(hwnd, 1);
}

LRESULT PreviousPage(HWND hwnd)
{
    return TurnPage(hwnd, -1);
}

// The paint that follows leaving the intro: the colouring screen starts on the first
// page of the table that loads. Until one has loaded the state stays 1: the boxes of the
// pages that fail run their own loops, and the paints delivered there draw the intro
// again and start no second search, and no key acts on a page. The command bar is asked
// for once a page has loaded, so a program giving up for want of pages never builds or
// shows the colouring screen.
static LRESULT EnterColouringScreen()
{
    static bool searching = false;
    if (searching)
        return 0;
    searching = true;
    while (!LoadPage(PageTable[currentPage].fileName)) {
        if (currentPage == PAGE_COUNT - 1)
            return GiveUpWithoutPages();  // still searching: the program ends without a page
        ++currentPage;
    }
    searching = false;
    ScreenState = 0;
    PostMessageA(hwndMain, UM_CREATECOMMANDBAR, 0, 0);
    if (currentPage != 0)
        InvalidateRect(hwndMain, nullptr, FALSE);
    currentCursor = editCursor;
    SetCursor(editCursor);
    return 0;
}

static LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    if (ScreenState == 0)
        PaintColouringScreen(hdc);
    if (ScreenState == 3) {
        ScreenState = 2;
        PostMessageA(hwndMain, UM_CREATEINTROOK, 0, 0);
    }
    if (ScreenState != 0)
        DrawIntroScreen(hdc);
    EndPaint(hwnd, &paint);
    if (ScreenState == 1)
        return EnterColouringScreen();
    return 0;
}

static LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    if (id >= IDC_GROUP_FIRST && id <= IDC_SHADE_LAST)
        return OnColourCommand(id);
    // A command that changes or leaves the page must not start inside a fill or clear,
    // whose message pumping can deliver it once something has enabled the window again.
    if (id >= IDC_QUIT && id <= IDC_DOWN && longOperationRunning)
        return 0;
    switch (id) {
    case IDC_QUIT:
        musicController.Stop();
        PostMessageA(hwnd, WM_CLOSE, 0, 0);  // which saves the page
        return 0;
    case IDC_PRINT:
        PrintPage(hInst, hwnd);
        SetFocus(hwnd);
        return 1;
    case IDC_CLEAR:
        return OnClearCommand(hwnd);
    case IDC_INFO:
        RunDialog(hwnd, DLG_INFO, InfoMenuProc, 0);
        SetFocus(hwnd);
        return 1;
    case IDC_UP:
        return PreviousPage(hwnd);
    case IDC_DOWN:
        return NextPage(hwnd);
    case IDC_INTRO_OK:
        return LeaveIntro(hwnd);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Every close, by Quit or from the window system (its close button, Alt+F4, a logout),
// saves the page before the ending screen; nothing is saved before a page has loaded.
static LRESULT OnClose(HWND hwnd)
{
    if (ScreenState == 0)
        SavePage(PageTable[currentPage].fileName);
    RunDialog(hwnd, DLG_ENDING, EndingProc, 0);
    DestroyWindow(hwnd);
    return 0;
}

static bool IsBlockedInput(UINT message)
{
    return message == WM_CHAR || message == WM_COMMAND || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN;
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (inputBlocked && IsBlockedInput(message))
        return 0;
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        return CleanUpAndQuit(hwndMain);
    case WM_SETFOCUS:
        SetCursor(currentCursor);
        return 0;
    case WM_KILLFOCUS:
    case WM_TIMER:
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd);
    case WM_CLOSE:
        return OnClose(hwnd);
    case WM_ACTIVATEAPP:
        musicController.OnActivateApp(wParam);
        return 0;
    case WM_SETCURSOR:
        SetCursor(currentCursor);
        SetFocus(hwnd);
        return 0;
    case WM_DRAWITEM:
        return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, wParam);
    case WM_CHAR:
        return OnChar(hwnd, wParam);
    case WM_COMMAND:
        return OnCommand(hwnd, message, wParam, lParam);
    case WM_MOUSEMOVE:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        return OnMouseMove(hwnd, lParam);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(hwnd, lParam);
    case UM_CREATECOMMANDBAR:
        return CreateCommandBar();
    case UM_CREATEINTROOK:
        return CreateIntroOkButton();
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
