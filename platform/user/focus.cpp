// Implements: SetFocus, GetFocus, SetCapture, ReleaseCapture, GetCapture, and the
// active window with WM_ACTIVATEAPP. A disabled window (or one inside a disabled
// window) cannot take the focus, and loses it when it is disabled, hidden or destroyed.
// The application is active while the host window has the input focus.
#include "user/message_queue.h"
#include "user/window_manager.h"

namespace user {
namespace {

struct FocusState {
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    bool application_active = false;
};

FocusState& state() {
    static FocusState instance;
    return instance;
}

HWND change_focus(HWND to) {
    FocusState& s = state();
    HWND from = s.focus;
    if (from == to) return from;
    if (from && find_window(from)) send_message(from, WM_KILLFOCUS, WPARAM(to), 0);
    s.focus = to;
    if (to && find_window(to) && s.focus == to) send_message(to, WM_SETFOCUS, WPARAM(from), 0);
    return from;
}

HWND change_capture(HWND to) {
    FocusState& s = state();
    HWND from = s.capture;
    s.capture = to;
    if (from && from != to && find_window(from)) send_message(from, WM_CAPTURECHANGED, 0, LPARAM(to));
    return from;
}

// The window that becomes active when the active one goes: its owner, else the
// topmost other visible top-level window; windows that are disabled are passed over
// (a modal dialog's disabled owner leaves the activation to the dialog).
HWND next_active(HWND leaving) {
    auto can_activate = [leaving](HWND hwnd) {
        Window* w = find_window(hwnd);
        return hwnd != leaving && w && !w->destroying && (w->style & WS_VISIBLE) && is_effectively_enabled(*w);
    };
    Window* window = find_window(leaving);
    if (window && window->owner && can_activate(window->owner)) return window->owner;
    for (HWND top : top_level_windows())
        if (can_activate(top)) return top;
    return nullptr;
}

}  // namespace

HWND active_window() { return state().active; }

bool application_active() { return state().application_active; }

void release_focus_from(HWND hwnd) {
    FocusState& s = state();
    if (s.capture && is_descendant(hwnd, s.capture)) change_capture(nullptr);
    if (s.focus && is_descendant(hwnd, s.focus)) change_focus(nullptr);
    Window* window = find_window(hwnd);
    bool leaving = window && (!(window->style & WS_VISIBLE) || window->destroying);
    if (s.active == hwnd && leaving) {
        s.active = nullptr;
        if (HWND next = next_active(hwnd)) activate(next);
    }
}

void activate(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window || window->parent) return;
    FocusState& s = state();
    raise_to_top(*window);
    s.active = hwnd;
    if (is_effectively_enabled(*window) && !(s.focus && is_descendant(hwnd, s.focus))) change_focus(hwnd);
}

void set_application_active(bool active) {
    FocusState& s = state();
    if (s.application_active == active) return;
    s.application_active = active;
    std::vector<HWND> tops = top_level_windows();
    for (HWND top : tops)
        if (Window* w = find_window(top); w && w->queue.get() == &current_queue())
            send_message(top, WM_ACTIVATEAPP, active, 0);
}

void set_minimized(bool minimized) {
    for (HWND top : top_level_windows())
        if (Window* w = find_window(top); w && !w->owner) w->minimized = minimized;
}

}  // namespace user

using namespace user;

HWND WINAPI SetFocus(HWND hWnd) {
    if (!hWnd) return change_focus(nullptr);
    Window* window = window_or_error(hWnd);
    if (!window || !is_effectively_enabled(*window)) return nullptr;
    HWND top = top_level_of(hWnd);
    if (state().active != top) {
        if (Window* t = find_window(top)) raise_to_top(*t);
        state().active = top;
    }
    return change_focus(hWnd);
}

HWND WINAPI GetFocus(void) { return state().focus; }

HWND WINAPI SetCapture(HWND hWnd) {
    if (!window_or_error(hWnd)) return nullptr;
    return change_capture(hWnd);
}

BOOL WINAPI ReleaseCapture(void) {
    change_capture(nullptr);
    return TRUE;
}

HWND WINAPI GetCapture(void) { return state().capture; }
