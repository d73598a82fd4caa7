// Keyboard and mouse input on the main window: shortcut keys shown as a brief press of
// their button, the cursor over the page and elsewhere, the fill started by a click and
// the Clear command. Both long operations run with the main window disabled.
#include "shell/input.h"

#include "page/clear_animation.h"
#include "page/flood_fill.h"
#include "page/page_buffers.h"
#include "page/page_file.h"
#include "page/palette.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/button_bar.h"
#include "ui/screen.h"

int longOperationRunning = 0;

struct Shortcut {
    unsigned code;  // character (WM_CHAR) or virtual key (WM_KEYDOWN)
    int slot;       // the button shown pressed
    int command;
};

static const Shortcut characterShortcuts[] = {
    {'Q', SLOT_QUIT, IDC_QUIT},   {'q', SLOT_QUIT, IDC_QUIT},   {'P', SLOT_PRINT, IDC_PRINT},
    {'p', SLOT_PRINT, IDC_PRINT}, {'C', SLOT_CLEAR, IDC_CLEAR}, {'c', SLOT_CLEAR, IDC_CLEAR},
    {'I', SLOT_INFO, IDC_INFO},   {'i', SLOT_INFO, IDC_INFO},
};

static const Shortcut keyShortcuts[] = {
    {VK_RETURN, SLOT_INTRO_OK, IDC_INTRO_OK}, {VK_SPACE, SLOT_INTRO_OK, IDC_INTRO_OK},
    {VK_PRIOR, SLOT_UP, IDC_UP},              {VK_UP, SLOT_UP, IDC_UP},
    {VK_NEXT, SLOT_DOWN, IDC_DOWN},           {VK_DOWN, SLOT_DOWN, IDC_DOWN},
};

template <size_t N>
static const Shortcut* FindShortcut(const Shortcut (&table)[N], WPARAM code)
{
    for (const Shortcut& shortcut : table)
        if (shortcut.code == code)
            return &shortcut;
    return nullptr;
}

void DelayMs(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (GetTickCount() < start + milliseconds) {
    }
}

void AnimateButtonPress(HWND button)
{
    if (button != nullptr)
        SendMessageA(button, BM_SETSTATE, TRUE, 0);
    DelayMs(125);
    if (button != nullptr)
        SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

LRESULT OnChar(HWND hwnd, WPARAM character)
{
    const Shortcut* shortcut = FindShortcut(characterShortcuts, character);
    if (shortcut != nullptr && ScreenState == 0) {
        AnimateButtonPress(ButtonLayout[shortcut->slot].hwnd);
        if (shortcut->command == IDC_QUIT)
            DelayMs(125);
        PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(shortcut->command), 0);
    }
    SetFocus(hwnd);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key)
{
    const Shortcut* shortcut = FindShortcut(keyShortcuts, key);
    if (shortcut == nullptr)
        return 0;
    // Enter and Space act on the intro screen, the page keys on the colouring screen.
    bool acts = shortcut->command == IDC_INTRO_OK ? ScreenState != 0 : ScreenState == 0;
    if (!acts)
        return 0;
    AnimateButtonPress(ButtonLayout[shortcut->slot].hwnd);
    PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(shortcut->command), 0);
    return 0;
}

LRESULT OnMouseMove(HWND, LPARAM lParam)
{
    if (ScreenState != 0)
        return 0;
    int x = LOWORD(lParam);
    int y = HIWORD(lParam);
    bool overPage = x >= PAGE_LEFT && x < PAGE_RIGHT && y >= PAGE_TOP && y < PAGE_BOTTOM;
    currentCursor = overPage ? editCursor : arrowCursor;
    SetCursor(currentCursor);
    return 0;
}

// Runs a fill or a clear with the wait cursor and the main window disabled, then throws
// away the input queued meanwhile and posts a mouse-move so the cursor is set afresh.
template <typename Operation>
static void RunLongOperation(Operation operation)
{
    currentCursor = waitCursor;
    SetCursor(waitCursor);
    EnableWindow(hwndMain, FALSE);
    longOperationRunning = 1;
    operation();
    longOperationRunning = 0;
    EnableWindow(hwndMain, TRUE);
    FlushInput();
}

void PostFreshMouseMove()
{
    POINT position;
    GetCursorPos(&position);
    PostMessageA(hwndMain, WM_MOUSEMOVE, 0, MAKELPARAM(position.x, position.y));
}

LRESULT OnLButtonDown(HWND hwnd, LPARAM lParam)
{
    if (longOperationRunning)
        return 0;
    int px = LOWORD(lParam) - PAGE_LEFT;
    int py = HIWORD(lParam) - PAGE_TOP;
    int width = pageInfo.bmiHeader.biWidth;
    int height = pageInfo.bmiHeader.biHeight;
    if (px < 0 || py < 0 || px >= width || py >= height || lpDib == nullptr)
        return 0;
    BYTE value = lpDib[(height - 1 - py) * width + px];
    if (value == LINE_INDEX || value == currentColour)
        return 0;
    RunLongOperation([px, py] { FloodFill(px, py, currentColour); });
    pageCleared = 0;
    PostFreshMouseMove();
    SetFocus(hwnd);
    return 0;
}

LRESULT OnClearCommand(HWND hwnd)
{
    if (pageCleared)
        return 0;
    RunLongOperation(ClearAnimation);
    pageCleared = 1;
    PostFreshMouseMove();
    SetFocus(hwnd);
    return 0;
}
