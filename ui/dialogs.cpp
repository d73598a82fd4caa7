// What the four dialogs draw alike: background pictures, owner-drawn button faces and
// transparent black text, so that the pictures painted on erase show through.
#include "ui/dialogs.h"

#include "shell/app.h"
#include "ui/button_faces.h"
#include "ui/screen.h"

// The system fills the control's background with the brush returned here, so the brush matters as
// much as the transparent text mode.
HBRUSH TransparentCtlColor(HDC hdc)
{
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    return nullBrush;
}

// Later pictures cover earlier ones. An empty list returns FALSE, which leaves the erase to the
// system.
static BOOL DrawPictures(HDC hdc, const DialogPicture* pictures)
{
    BOOL result = FALSE;
    for (; pictures->name != nullptr; pictures++)
        result = DrawBitmapAt(hdc, pictures->name, pictures->x, pictures->y);
    return result;
}

// The first entry with the control's id is used; an id not in the list draws nothing.
static void DrawFace(const DRAWITEMSTRUCT* item, const DialogButtonFace* faces)
{
    for (; faces->pressed != nullptr; faces++) {
        if (faces->id == static_cast<int>(item->CtlID)) {
            DrawButtonFace(item, faces->pressed, faces->released);
            return;
        }
    }
}

INT_PTR PaintDialogLook(const DialogLook* look, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return DrawPictures(reinterpret_cast<HDC>(wParam), look->pictures);
    case WM_DRAWITEM:
        DrawFace(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), look->faces);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // The colour messages are among the few whose result a dialog procedure returns directly,
        // so the brush handle itself is the return value.
        return reinterpret_cast<INT_PTR>(TransparentCtlColor(reinterpret_cast<HDC>(wParam)));
    }
    return FALSE;
}
