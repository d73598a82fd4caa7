// Implements: the control-colour request controls send to their parent and its default
// answer, transparent background filling, reading a window text (see control_paint.h).
#include "user/control_paint.h"

namespace user {

namespace {
constexpr COLORREF kFaceColour = RGB(192, 192, 192);  // the stock light grey brush
}

HBRUSH default_control_colours(HDC hdc) {
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, kFaceColour);
    return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

HBRUSH control_background(HWND control, HDC hdc, UINT ctlcolor_message) {
    HWND parent = GetParent(control);
    if (parent) {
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
    result.length = GetWindowTextA(hwnd, result.text, sizeof result.text);
    if (result.length < 0)
        result.length = 0;
    return result;
}

}  // namespace user
