// What the button and static controls share (see control.h): their class record, their
// state and common messages, control fonts, the control-colour request sent to the parent
// and its default answer, background filling that skips the null brush, reading a window text.
#include "user/control.h"

namespace user {

namespace {
constexpr COLORREF kFaceColour = RGB(192, 192, 192);  // the stock light grey brush
}

// Everything not set here stays zero, including the style and the background brush. A class that
// uses attach_state needs window_extra of at least sizeof(LONG_PTR), because the pointer fills the
// slot at offset 0.
WNDCLASSA system_class(const char* name, WNDPROC procedure, int window_extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = window_extra;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return wc;
}

void attach_state(HWND hwnd, ControlState* state) { SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state)); }

// The result is reset to 0 even when the answer is false. The font messages dereference the state,
// so it must be attached before they arrive.
bool handle_common_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ControlState* state,
                           void (*paint)(HWND, HDC), LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_NCDESTROY:
            // The slot is cleared before the delete, so state_of gives null afterwards and not a
            // dangling pointer. The caller must not touch its state once this message returns.
            attach_state(hwnd, nullptr);
            delete state;
            result = DefWindowProcA(hwnd, message, wParam, lParam);
            return true;
        case WM_SETFONT:
            // Only the handle is stored, so whoever sent the font must keep it alive while the
            // control uses it.
            state->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                InvalidateRect(hwnd, nullptr, TRUE);
            return true;
        case WM_GETFONT:
            result = reinterpret_cast<LRESULT>(state->font);
            return true;
        case WM_ERASEBKGND:
            // Nonzero reports the background as erased, which leaves all the filling to the paint
            // function.
            result = 1;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (HDC hdc = BeginPaint(hwnd, &ps))
                paint(hwnd, hdc);
            EndPaint(hwnd, &ps);
            return true;
        }
        default:
            return false;
    }
}

void select_control_font(HDC hdc, HFONT font) {
    HGDIOBJ chosen = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
    if (chosen)
        SelectObject(hdc, chosen);
}

HBRUSH default_control_colours(HDC hdc) {
    SetTextColor(hdc, RGB(0, 0, 0));
    // Matching the returned brush keeps the cells behind opaque text from standing out against the
    // fill.
    SetBkColor(hdc, kFaceColour);
    return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

HBRUSH control_background(HWND control, HDC hdc, UINT ctlcolor_message) {
    HWND parent = GetParent(control);
    if (parent) {
        // The parent sets colours on the very DC the control then draws with. An answer of 0,
        // which DefWindowProcA also gives, discards them: red text set by a parent that returns 0
        // becomes black.
        LRESULT answer = SendMessageA(parent, ctlcolor_message, reinterpret_cast<WPARAM>(hdc),
                                      reinterpret_cast<LPARAM>(control));
        if (answer)
            return reinterpret_cast<HBRUSH>(answer);
    }
    return default_control_colours(hdc);
}

void fill_background(HDC hdc, const RECT& rect, HBRUSH brush) {
    if (brush && brush != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))
        FillRect(hdc, &rect, brush);
}

WindowText window_text(HWND hwnd) {
    WindowText result{};
    // The size counts the terminator, so a text of 300 characters arrives as 255 plus the zero
    // byte.
    result.length = GetWindowTextA(hwnd, result.text, sizeof result.text);
    if (result.length < 0)
        result.length = 0;
    return result;
}

}  // namespace user
