// The Print command: the print dialog, one document "Mellowtint: Printing" with one page
// rendered by the method in printLayout, the wait cursor and blocked input meanwhile.
#pragma once

#include "win32.h"

// Returns 1 when the dialog gave no printer or the document or page could not be
// started, else 0. The caller ignores it.
int PrintPage(HINSTANCE instance, HWND owner);
// The printer DC of the common print dialog, or null when cancelled or failed.
HDC ShowPrintDialog(HWND owner);
// Dispatches every waiting message, then lets printing go on.
BOOL CALLBACK PrintAbortProc(HDC hdc, int error);
