// The main window procedure, the screen states, page navigation and the message texts.
#pragma once

#include "win32.h"

// 3 start (not painted yet), 2 intro shown, 1 intro left, 0 colouring screen.
extern int ScreenState;
// While non-zero, WM_CHAR, WM_COMMAND, WM_MOUSEMOVE and WM_LBUTTONDOWN are ignored.
extern int inputBlocked;

constexpr UINT UM_CREATECOMMANDBAR = WM_USER + 1000;  // 2024
constexpr UINT UM_CREATEINTROOK = WM_USER + 1002;     // 2026

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Loads string `id` into slot 0 (message text) or 1 (caption) and returns the slot.
LPSTR LoadText(UINT id, int slot);

LRESULT LeaveIntro(HWND hwnd);
LRESULT NextPage(HWND hwnd);
LRESULT PreviousPage(HWND hwnd);
// Throws away the queued keyboard, then mouse messages of hwndMain.
void FlushInput();
