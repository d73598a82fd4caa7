// The "button" system class. Implements: BS_OWNERDRAW, BS_PUSHBUTTON, BS_DEFPUSHBUTTON
// (pressed with the mouse or the space bar, drawn pressed while held, BN_CLICKED on
// release inside) and BS_RADIOBUTTON (checked only with BM_SETCHECK). Every change of the
// pressed, focus or check state redraws the button at once; owner-drawn buttons ask their
// parent with WM_DRAWITEM. Other button types fail to create.
// NOTE: no focus rectangle, no BM_CLICK, no automatic radio buttons or check boxes.
#include "user/control.h"
#include "user/controls.h"

namespace user {
namespace {

// Dialog codes of the subset (WM_GETDLGCODE).
constexpr LRESULT kUndefPushButton = 0x0020;
constexpr LRESULT kRadioButtonCode = 0x0040;

constexpr int kRadioCircle = 13;  // diameter of the radio button's circle, in pixels
constexpr int kRadioTextGap = 4;

struct ButtonState : ControlState {
    bool pushed = false;    // BST_PUSHED
    bool focused = false;   // BST_FOCUS, kept from WM_SETFOCUS / WM_KILLFOCUS
    bool tracking = false;  // the left button went down on us; the mouse is captured
    bool space_down = false;
    UINT check = BST_UNCHECKED;
};

UINT button_type(HWND hwnd) { return static_cast<UINT>(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool is_push_like(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW; }

RECT client_rect(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

void send_draw_item(HWND hwnd, const ButtonState& state, HDC hdc, UINT action) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    item.rcItem = client_rect(hwnd);
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A raised face with a light top-left and dark bottom-right edge, sunken while pushed.
void paint_push_button(HWND hwnd, const ButtonState& state, HDC hdc, bool is_default) {
    RECT rect = client_rect(hwnd);
    HBRUSH face = control_background(hwnd, hdc, WM_CTLCOLORBTN);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (is_default) {
        FrameRect(hdc, &rect, black);
        InflateRect(&rect, -1, -1);
    }
    fill_background(hdc, rect, face);
    HBRUSH light = static_cast<HBRUSH>(GetStockObject(state.pushed ? GRAY_BRUSH : WHITE_BRUSH));
    HBRUSH dark = static_cast<HBRUSH>(GetStockObject(state.pushed ? WHITE_BRUSH : GRAY_BRUSH));
    RECT top{rect.left, rect.top, rect.right, rect.top + 1};
    RECT left{rect.left, rect.top, rect.left + 1, rect.bottom};
    RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
    FillRect(hdc, &top, light);
    FillRect(hdc, &left, light);
    FillRect(hdc, &bottom, dark);
    FillRect(hdc, &right, dark);

    WindowText text = window_text(hwnd);
    if (state.pushed)
        OffsetRect(&rect, 1, 1);
    select_control_font(hdc, state.font);
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, RGB(128, 128, 128));
    DrawTextA(hdc, text.text, text.length, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A circle, with a dot when checked, and the text to its right, over the background the
// parent chooses (nothing behind it with a null brush).
void paint_radio_button(HWND hwnd, const ButtonState& state, HDC hdc) {
    RECT rect = client_rect(hwnd);
    fill_background(hdc, rect, control_background(hwnd, hdc, WM_CTLCOLORSTATIC));
    int top = (rect.bottom - kRadioCircle) / 2;
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(state.pushed ? LTGRAY_BRUSH : WHITE_BRUSH));
    Ellipse(hdc, 0, top, kRadioCircle, top + kRadioCircle);
    if (state.check == BST_CHECKED) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        Ellipse(hdc, 4, top + 4, kRadioCircle - 4, top + kRadioCircle - 4);
    }
    WindowText text = window_text(hwnd);
    if (text.length == 0)
        return;
    RECT text_rect{kRadioCircle + kRadioTextGap, 0, rect.right, rect.bottom};
    select_control_font(hdc, state.font);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, RGB(128, 128, 128));
    DrawTextA(hdc, text.text, text.length, &text_rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void paint(HWND hwnd, const ButtonState& state, HDC hdc, UINT action) {
    int saved = SaveDC(hdc);
    switch (button_type(hwnd)) {
        case BS_OWNERDRAW: send_draw_item(hwnd, state, hdc, action); break;
        case BS_RADIOBUTTON: paint_radio_button(hwnd, state, hdc); break;
        case BS_DEFPUSHBUTTON: paint_push_button(hwnd, state, hdc, true); break;
        default: paint_push_button(hwnd, state, hdc, false); break;
    }
    RestoreDC(hdc, saved);
}

// Redraws at once, on a DC of the button. A hidden button is drawn when it is shown.
void redraw(HWND hwnd, UINT action) {
    auto* state = state_of<ButtonState>(hwnd);
    if (!state || !IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    if (!hdc)
        return;
    paint(hwnd, *state, hdc, action);
    ReleaseDC(hwnd, hdc);
}

void set_pushed(HWND hwnd, ButtonState& state, bool pushed) {
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    redraw(hwnd, ODA_SELECT);
}

void notify_clicked(HWND hwnd) {
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

bool inside(HWND hwnd, LPARAM lParam) {
    RECT rect = client_rect(hwnd);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&rect, point);
}

LRESULT on_create(HWND hwnd) {
    UINT type = button_type(hwnd);
    if (!is_push_like(type) && type != BS_RADIOBUTTON)
        return -1;
    attach_state(hwnd, new ButtonState);
    return 0;
}

void on_button_down(HWND hwnd, ButtonState& state) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    SetCapture(hwnd);
    state.tracking = true;
    set_pushed(hwnd, state, true);
}

// The release: drawn released first, then the click is told to the parent.
void on_button_up(HWND hwnd, ButtonState& state, LPARAM lParam) {
    if (!state.tracking)
        return;
    state.tracking = false;
    bool clicked = inside(hwnd, lParam);
    set_pushed(hwnd, state, false);
    ReleaseCapture();
    if (clicked)
        notify_clicked(hwnd);
}

void on_focus(HWND hwnd, ButtonState& state, bool focused) {
    if (!focused && state.space_down) {
        state.space_down = false;
        set_pushed(hwnd, state, false);
    }
    state.focused = focused;
    redraw(hwnd, ODA_FOCUS);
}

void paint_entire(HWND hwnd, HDC hdc) { paint(hwnd, *state_of<ButtonState>(hwnd), hdc, ODA_DRAWENTIRE); }

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return on_create(hwnd);
    auto* state = state_of<ButtonState>(hwnd);
    if (!state)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (LRESULT result; handle_common_message(hwnd, message, wParam, lParam, state, paint_entire, result))
        return result;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            on_button_down(hwnd, *state);
            return 0;
        case WM_MOUSEMOVE:
            if (state->tracking)
                set_pushed(hwnd, *state, inside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP:
            on_button_up(hwnd, *state, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            if (state->tracking) {
                state->tracking = false;
                set_pushed(hwnd, *state, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && !state->space_down && !state->tracking) {
                state->space_down = true;
                set_pushed(hwnd, *state, true);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && state->space_down) {
                state->space_down = false;
                set_pushed(hwnd, *state, false);
                notify_clicked(hwnd);
            }
            return 0;
        case WM_SETFOCUS:
            on_focus(hwnd, *state, true);
            return 0;
        case WM_KILLFOCUS:
            on_focus(hwnd, *state, false);
            return 0;
        case WM_ENABLE:
            if (!wParam && state->tracking)
                ReleaseCapture();
            redraw(hwnd, ODA_DRAWENTIRE);
            return 0;
        case BM_SETSTATE:
            // Redraws even when the state does not change: callers use a pair of these
            // messages to have a button drawn again.
            state->pushed = wParam != 0;
            redraw(hwnd, ODA_SELECT);
            return 0;
        case BM_GETSTATE:
            return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
        case BM_SETCHECK:
            if (button_type(hwnd) == BS_RADIOBUTTON && state->check != (wParam & BST_CHECKED)) {
                state->check = wParam & BST_CHECKED;
                redraw(hwnd, ODA_SELECT);
            }
            return 0;
        case BM_GETCHECK:
            return state->check;
        case WM_GETDLGCODE: {
            // An owner-drawn button is no push button to the dialog manager: Enter on it
            // goes to the dialog's default button.
            switch (button_type(hwnd)) {
                case BS_RADIOBUTTON: return DLGC_BUTTON | kRadioButtonCode;
                case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case BS_OWNERDRAW: return DLGC_BUTTON;
                default: return DLGC_BUTTON | kUndefPushButton;
            }
        }
        case WM_SETTEXT: {
            LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return result;
        }
        default:
            // WM_SETCURSOR among others: the default asks the parent first.
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDCLASSA button_class() { return system_class("button", button_proc, sizeof(ButtonState*)); }

}  // namespace user
