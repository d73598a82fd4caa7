// The four dialog procedures (information menu, About, print options, ending screen),
// run through RunDialog, and the colour handler that makes their texts and radio
// buttons draw transparently in black over the background pictures.
#pragma once

#include "win32.h"

INT_PTR CALLBACK InfoMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrintOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EndingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Transparent background, black text; returns nullBrush.
HBRUSH TransparentCtlColor(HDC hdc);
