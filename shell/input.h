// Keyboard and mouse input of the main window: the shortcut keys with their button
// animation, the cursor regions, the click that fills and the Clear command.
#pragma once

#include "win32.h"

// Non-zero while a fill, a clear or a print job runs, or page turning looks for a page that
// loads: clicks and the page commands are ignored then, and a colouring-screen paint leaves
// the main window disabled for the operation to enable when it ends.
extern int longOperationRunning;

LRESULT OnChar(HWND hwnd, WPARAM character);
LRESULT OnKeyDown(HWND hwnd, WPARAM key);
LRESULT OnMouseMove(HWND hwnd, LPARAM lParam);
LRESULT OnLButtonDown(HWND hwnd, LPARAM lParam);
LRESULT OnClearCommand(HWND hwnd);

// Posts a mouse-move at the pointer's screen position, so that the cursor is set afresh.
void PostFreshMouseMove();
// Shows the button pressed for 125 ms, then released. A null button shows nothing.
void AnimateButtonPress(HWND button);
// Waits n milliseconds by the tick count without handling any message.
void DelayMs(DWORD milliseconds);
