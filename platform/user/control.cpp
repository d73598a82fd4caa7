// Implements: the system class record, control fonts, the control-colour request
// controls send to their parent and its default answer, transparent background filling,
// reading a window text (see control.h).
#include "user/control.h"

namespace user {

namespace {
constexpr COLORREF kFaceColour = RGB(192, 192, 192);  // the stock light grey brush
}

WNDCLASSA system_class(const char* name, WNDPROC procedure, int window_extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = window_extra;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return wc;
}

bool handle_font_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT& result) {
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(font);
        return true;
    }
    if (message != WM_SETFONT)
        return false;
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam))
        InvalidateRect(hwnd, nullptr, TRUE);
    result = 0;
    return true;
}

void select_control_font(HDC hdc, HFONT font) {
    HGDIOBJ chosen = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
    if (chosen)
        SelectObject(hdc, chosen);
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
