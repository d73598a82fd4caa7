// Implements: ShowWindow (hide, show, minimise, restore), IsWindowVisible, IsIconic,
// EnableWindow, IsWindowEnabled, SetForegroundWindow, GetForegroundWindow,
// GetActiveWindow. ShowWindow, IsIconic, SetForegroundWindow and EnableWindow also work
// on a window of another running instance. Minimising a top-level window without an
// owner minimises the host window. Enabling a window posts the close request the host
// made while it was disabled.
#include "host/host.h"
#include "user/message_queue.h"
#include "user/paint.h"
#include "user/remote_window.h"
#include "user/window_manager.h"

namespace user {

// Climbs by parent, not owner, and ends at the top-level window, whose parent is null. The
// minimised flag is not looked at, so a minimised window still counts as visible here.
bool is_effectively_visible(const Window& window) {
    for (const Window* w = &window; w; w = find_window(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

bool is_effectively_enabled(const Window& window) {
    for (const Window* w = &window; w; w = find_window(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

namespace {

// Of the minimising commands, SW_SHOWMINIMIZED alone gives true.
bool activates(int command) {
    return command != SW_HIDE && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
           command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
}

void set_visible(HWND hwnd, bool visible) {
    Window* window = find_window(hwnd);
    if (!window || bool(window->style & WS_VISIBLE) == visible) return;
    // The message goes out before the style bit changes, so the procedure still finds the old
    // state. It may also destroy the window, hence the second lookup.
    send_message(hwnd, WM_SHOWWINDOW, visible, 0);
    window = find_window(hwnd);
    if (!window) return;
    if (visible) {
        window->style |= WS_VISIBLE;
    } else {
        window->style &= ~DWORD(WS_VISIBLE);
        release_focus_from(hwnd);
    }
    visibility_changed(*window);
}

// Child windows are never minimised. An owned window only has its flag changed; one without an
// owner takes the host window along. Asking for the present state does nothing, so the host is not
// called again.
void set_iconic(Window& window, bool iconic) {
    if (window.parent || window.minimized == iconic) return;
    window.minimized = iconic;
    if (window.owner) return;
    if (iconic) {
        host::minimize_window();
    } else {
        host::restore_window();
    }
}

// A handle that is not ours may be another instance's window.
BOOL call_other_instance(RemoteCall call, HWND hwnd, int argument) {
    // An answer of 0 is still an answer and returns FALSE without touching the last error; the
    // error is set only when no answer came.
    if (auto answer = call_remote_window(call, hwnd, argument)) return BOOL(*answer);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

}  // namespace
}  // namespace user

using namespace user;

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* window = find_window(hWnd);
    if (!window) return call_other_instance(RemoteCall::ShowWindow, hWnd, nCmdShow);
    // Read before set_visible changes the bit, because the result is the earlier visibility, not
    // success.
    BOOL was_visible = (window->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        set_visible(hWnd, false);
        return was_visible;
    }
    bool minimize = nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE;
    set_iconic(*window, minimize);
    // Minimised windows keep WS_VISIBLE, so minimising a hidden window also marks it visible.
    set_visible(hWnd, true);
    // WM_SHOWWINDOW may have destroyed the window, so the earlier pointer cannot be used for the
    // activation.
    window = find_window(hWnd);
    if (window && !window->parent && activates(nCmdShow)) activate(hWnd);
    return was_visible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    Window* window = find_window(hWnd);
    return window && is_effectively_visible(*window);
}

BOOL WINAPI IsIconic(HWND hWnd) {
    Window* window = find_window(hWnd);
    if (!window) return call_other_instance(RemoteCall::IsIconic, hWnd, 0);
    return window->minimized;
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* window = find_window(hWnd);
    if (!window) return call_other_instance(RemoteCall::EnableWindow, hWnd, bEnable);
    BOOL was_disabled = (window->style & WS_DISABLED) != 0;
    // The two flags have opposite senses, so a change is due when they are equal: enabling (1) a
    // disabled window (1), or disabling (0) an enabled one (0).
    if (bool(bEnable) != bool(was_disabled)) return was_disabled;  // no change
    if (bEnable) {
        window->style &= ~DWORD(WS_DISABLED);
        window_enabled(hWnd);
    } else {
        window->style |= WS_DISABLED;
        release_focus_from(hWnd);
    }
    // Unlike WM_SHOWWINDOW, this is sent after the bit has changed, so the procedure sees the new
    // state.
    send_message(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    Window* window = find_window(hWnd);
    // Only the window's own bit counts, so a child of a disabled parent can report enabled;
    // IsWindowVisible does ask the ancestors.
    return window && !(window->style & WS_DISABLED);
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    Window* window = find_window(hWnd);
    if (!window) return call_other_instance(RemoteCall::SetForegroundWindow, hWnd, 0);
    HWND top = top_level_of(hWnd);
    if (Window* w = find_window(top)) set_iconic(*w, false);
    // Needed besides set_iconic, which leaves the host window alone when the top-level window has
    // an owner or was not marked minimised.
    host::restore_window();
    activate(top);
    return TRUE;
}

HWND WINAPI GetForegroundWindow(void) { return application_active() ? active_window() : nullptr; }

HWND WINAPI GetActiveWindow(void) { return active_window(); }
