// The "static" system class. Implements: SS_LEFT, SS_CENTER, SS_RIGHT (word-wrapped) and
// SS_SIMPLE text in the font given with WM_SETFONT (the system font until then), and
// SS_ICON showing the icon its text names ("#123" for a numbered one) from the module it
// was created with. The background is the brush the parent answers to WM_CTLCOLORSTATIC;
// with a null brush nothing is painted behind the text. Other static types fail to create.
// NOTE: an icon static keeps the size it was created with; the icon is drawn at its own
// size from the top-left corner.
#include <cstdlib>

#include "user/control.h"
#include "user/controls.h"

namespace user {
namespace {

constexpr DWORD kNoPrefix = 0x0080;  // SS_NOPREFIX

struct StaticState : ControlState {
    HICON icon = nullptr;
    HINSTANCE module = nullptr;
};

DWORD static_style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

bool is_supported(DWORD type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_ICON;
}

// "#123" names the resource numbered 123, as resource names do.
HICON load_named_icon(HINSTANCE module, const char* name) {
    if (!name || !*name)
        return nullptr;
    if (name[0] == '#') {
        char* end = nullptr;
        unsigned long number = std::strtoul(name + 1, &end, 10);
        if (end != name + 1 && *end == '\0' && number <= 0xFFFF)
            return LoadIconA(module, MAKEINTRESOURCEA(number));
    }
    return LoadIconA(module, name);
}

UINT text_format(DWORD style) {
    UINT format = DT_EXPANDTABS | ((style & kNoPrefix) ? DT_NOPREFIX : 0);
    switch (style & SS_TYPEMASK) {
        case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
        case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
        default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

void paint(HWND hwnd, HDC hdc) {
    const StaticState& state = *state_of<StaticState>(hwnd);
    int saved = SaveDC(hdc);
    RECT rect{};
    GetClientRect(hwnd, &rect);
    fill_background(hdc, rect, control_background(hwnd, hdc, WM_CTLCOLORSTATIC));
    DWORD style = static_style(hwnd);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if (state.icon)
            DrawIconEx(hdc, 0, 0, state.icon, 0, 0, 0, nullptr, DI_NORMAL);
    } else {
        select_control_font(hdc, state.font);
        WindowText text = window_text(hwnd);
        DrawTextA(hdc, text.text, text.length, &rect, text_format(style));
    }
    RestoreDC(hdc, saved);
}

LRESULT on_create(HWND hwnd, const CREATESTRUCTA& create) {
    DWORD type = static_style(hwnd) & SS_TYPEMASK;
    if (!is_supported(type))
        return -1;
    auto* state = new StaticState;
    state->module = create.hInstance;
    if (type == SS_ICON)
        state->icon = load_named_icon(create.hInstance, create.lpszName);
    attach_state(hwnd, state);
    return 0;
}

LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return on_create(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    auto* state = state_of<StaticState>(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (LRESULT result; handle_common_message(hwnd, message, wParam, lParam, state, paint, result))
        return result;
    switch (message) {
        case WM_SETTEXT: {
            LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
            if ((static_style(hwnd) & SS_TYPEMASK) == SS_ICON)
                state->icon = load_named_icon(state->module, reinterpret_cast<const char*>(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return result;
        }
        case STM_SETICON: {
            HICON previous = state->icon;
            state->icon = reinterpret_cast<HICON>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(state->icon);
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDCLASSA static_class() { return system_class("static", static_proc, sizeof(StaticState*)); }

}  // namespace user
