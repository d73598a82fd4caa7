// What the button and static controls share when they paint: their colours, asked of
// the parent with WM_CTLCOLORSTATIC or WM_CTLCOLORBTN (a parent that does not answer
// gets black text on the dialog face), transparent filling and their window text.
#pragma once

#include "win32.h"

namespace user {

// Asks the control's parent; the parent may change the DC's text colour and mode.
HBRUSH control_background(HWND control, HDC hdc, UINT ctlcolor_message);

// Black text on the face colour; returns the face brush. What an unanswered request gets.
HBRUSH default_control_colours(HDC hdc);

// Fills the rectangle unless the brush is null or the stock null brush (transparent).
void fill_background(HDC hdc, const RECT& rect, HBRUSH brush);

// The window's text, at most 255 characters.
struct WindowText {
    char text[256];
    int length;
};
WindowText window_text(HWND hwnd);

}  // namespace user
