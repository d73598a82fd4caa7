// What the system classes share: their class record, and for the button and static
// controls their font (WM_SETFONT, the system font until then), their colours asked of
// the parent with WM_CTLCOLORSTATIC or WM_CTLCOLORBTN (a parent that does not answer gets
// black text on the dialog face), transparent filling and their window text.
#pragma once

#include "win32.h"

namespace user {

// A system class with the arrow cursor and no background brush.
WNDCLASSA system_class(const char* name, WNDPROC procedure, int window_extra);

// What every control keeps, at offset 0 of its window extra bytes from WM_CREATE on.
struct ControlState {
    HFONT font = nullptr;  // from WM_SETFONT; null: the system font
    virtual ~ControlState() = default;
};

void attach_state(HWND hwnd, ControlState* state);
template <class State>
State* state_of(HWND hwnd) {
    return static_cast<State*>(reinterpret_cast<ControlState*>(GetWindowLongPtrA(hwnd, 0)));
}

// The messages every control answers alike: WM_NCDESTROY frees the state, WM_SETFONT and
// WM_GETFONT, WM_ERASEBKGND (nothing: the paint covers what the control shows), and
// WM_PAINT, which calls `paint` with the paint DC. False for the other messages.
bool handle_common_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ControlState* state,
                           void (*paint)(HWND, HDC), LRESULT& result);
// Selects the control's font, or the system font when it has none.
void select_control_font(HDC hdc, HFONT font);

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
