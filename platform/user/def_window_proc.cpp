// Implements: DefWindowProcA and CallWindowProcA. Default handling: WM_NCCREATE keeps
// the title, WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH, WM_CLOSE destroys the window,
// WM_PAINT validates, WM_ERASEBKGND fills with the class brush, WM_SETCURSOR asks the
// parent first and then shows the class cursor, WM_MOUSEACTIVATE activates. Everything
// else answers 0.
#include <cstring>

#include "user/window_manager.h"

namespace {

constexpr LRESULT mouse_activate = 1;  // MA_ACTIVATE

// A parent that passes the message on to DefWindowProcA asks its own parent in turn, so the
// outermost ancestor decides first and a nonzero answer stops the search. Windows without WS_CHILD
// ask nobody.
LRESULT set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    user::Window* window = user::find_window(hwnd);
    if (!window) return FALSE;
    if ((window->style & WS_CHILD) && window->parent) {
        if (user::send_message(window->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The parent's procedure can run any code, even destroy this window, so the earlier
        // pointer is not reused.
        window = user::find_window(hwnd);
        if (!window) return FALSE;
    }
    // The low word of lParam is the hit-test code. Over a border or caption, or with no class
    // cursor, the pointer stays as it is.
    if (LOWORD(lParam) == HTCLIENT && window->window_class->cursor) {
        SetCursor(window->window_class->cursor);
        return TRUE;
    }
    return FALSE;
}

// Returns 0 when nothing was filled, which tells the sender that the background still needs
// erasing.
LRESULT erase_background(HWND hwnd, HDC hdc) {
    user::Window* window = user::find_window(hwnd);
    if (!window || !window->window_class->background || !hdc) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, window->window_class->background);
    return 1;
}

LRESULT get_text(HWND hwnd, WPARAM size, LPSTR buffer) {
    user::Window* window = user::find_window(hwnd);
    if (!window || !buffer || size == 0) return 0;
    // The size includes the terminator: with size 5, "Button" is cut to "Butt" and 4 is returned.
    // Size 0 was refused above because subtracting 1 would wrap around.
    size_t length = std::min(window->text.size(), size_t(size) - 1);
    memcpy(buffer, window->text.data(), length);
    buffer[length] = 0;
    return LRESULT(length);
}

LRESULT set_text(HWND hwnd, LPCSTR text) {
    user::Window* window = user::find_window(hwnd);
    if (!window) return FALSE;
    // A null pointer or a bare ordinal is not a readable string, so either one empties the text.
    // Nothing is redrawn here.
    window->text = text && !IS_INTRESOURCE(text) ? text : "";
    return TRUE;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
        // Answering 0 would make the window's creation fail.
        case WM_NCCREATE: return TRUE;
        case WM_SETTEXT: return set_text(hWnd, reinterpret_cast<LPCSTR>(lParam));
        case WM_GETTEXT: return get_text(hWnd, wParam, reinterpret_cast<LPSTR>(lParam));
        // The terminator is not counted, so a WM_GETTEXT buffer needs one byte more than this.
        case WM_GETTEXTLENGTH: {
            user::Window* window = user::find_window(hWnd);
            return window ? LRESULT(window->text.size()) : 0;
        }
        case WM_CLOSE: DestroyWindow(hWnd); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair clears the update region; without it WM_PAINT would keep coming back.
            if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return erase_background(hWnd, reinterpret_cast<HDC>(wParam));
        case WM_SETCURSOR: return set_cursor(hWnd, wParam, lParam);
        case WM_MOUSEACTIVATE: return mouse_activate;
        // This 0 also covers the control-colour requests, which sends control_background to its
        // default colours.
        default: return 0;
    }
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}
