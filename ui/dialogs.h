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

// What a dialog looks like: the pictures painted, in order, when its background is
// erased, and the faces of its owner-drawn buttons. Both lists end with a null name.
struct DialogPicture {
    LPCSTR name;
    int x;
    int y;
};
struct DialogButtonFace {
    int id;
    LPCSTR pressed;
    LPCSTR released;
};
struct DialogLook {
    const DialogPicture* pictures;
    const DialogButtonFace* faces;
};

// The messages the four dialogs answer alike: background erase (the result of the last
// picture drawn), owner draw, and the dialog and static colour requests. FALSE for others.
INT_PTR PaintDialogLook(const DialogLook* look, UINT message, WPARAM wParam, LPARAM lParam);
