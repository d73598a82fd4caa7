// The colour handler shared by the four dialogs: their background and static texts
// draw nothing of their own, so the pictures painted on erase show through.
#include "ui/dialogs.h"

#include "shell/app.h"

HBRUSH TransparentCtlColor(HDC hdc)
{
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    return nullBrush;
}
