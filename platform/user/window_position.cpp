// Implements: GetWindowRect, GetClientRect, MoveWindow, SetWindowPos (position, size,
// z-order, show/hide), ClientToScreen, ScreenToClient, WindowFromPoint,
// GetDesktopWindow, and hit testing: the topmost visible window at a point, down to the
// deepest enabled child. The desktop is the 800 x 600 screen.
#include <algorithm>

#include "host/host.h"
#include "user/paint.h"
#include "user/window_manager.h"

namespace user {
namespace {

const HWND desktop = reinterpret_cast<HWND>(uintptr_t(0x0000FFF0));  // below every window's prefix

RECT screen() { return RECT{0, 0, host::screen_width, host::screen_height}; }

// As on the platform, hidden and disabled children are passed over: a point on a
// disabled control belongs to what lies beneath it.
HWND child_at(Window& window, POINT client_point) {
    for (HWND child : window.children) {
        Window* c = find_window(child);
        if (!c || (c->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE || !PtInRect(&c->rect, client_point)) continue;
        POINT inner{client_point.x - c->rect.left, client_point.y - c->rect.top};
        return child_at(*c, inner);
    }
    return window.handle;
}

// Moves and resizes; the old and the new place are painted again when asked to.
void move(Window& window, const RECT& rect, bool repaint) {
    if (EqualRect(&rect, &window.rect)) return;
    bool visible = is_effectively_visible(window);
    if (visible && repaint) {
        window.style &= ~DWORD(WS_VISIBLE);
        visibility_changed(window);
        window.style |= WS_VISIBLE;
    }
    window.rect = rect;
    if (visible && repaint) invalidate(window, nullptr, true);
}

// Adds (direction +1) or subtracts (-1) the window's client origin on the screen.
BOOL shift_by_client_origin(HWND hwnd, LPPOINT point, int direction) {
    if (!point) return FALSE;
    if (hwnd == desktop) return TRUE;
    Window* window = window_or_error(hwnd);
    if (!window) return FALSE;
    POINT origin = client_origin_on_screen(*window);
    point->x += direction * origin.x;
    point->y += direction * origin.y;
    return TRUE;
}

// A rectangle of the window, `measure` telling which; the desktop's are both the screen.
BOOL rect_of(HWND hwnd, LPRECT out, RECT (*measure)(const Window&)) {
    if (!out) return FALSE;
    if (hwnd == desktop) {
        *out = screen();
        return TRUE;
    }
    Window* window = window_or_error(hwnd);
    if (!window) return FALSE;
    *out = measure(*window);
    return TRUE;
}

}  // namespace

POINT client_origin_on_screen(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    for (Window* p = find_window(window.parent); p; p = find_window(p->parent)) {
        origin.x += p->rect.left;
        origin.y += p->rect.top;
    }
    return origin;
}

RECT client_rect(const Window& window) {
    return RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

RECT screen_rect(const Window& window) {
    POINT origin = client_origin_on_screen(window);
    RECT rect = client_rect(window);
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

HWND window_at(POINT screen_point) {
    for (HWND top : top_level_windows()) {
        Window* w = find_window(top);
        if (!w || !(w->style & WS_VISIBLE) || w->minimized || !PtInRect(&w->rect, screen_point)) continue;
        return child_at(*w, POINT{screen_point.x - w->rect.left, screen_point.y - w->rect.top});
    }
    return nullptr;
}

// A top-level window goes up together with the windows it owns, which stay above it.
void raise_to_top(Window& window) {
    auto& siblings = siblings_of(window);
    if (window.parent) {
        std::erase(siblings, window.handle);
        siblings.insert(siblings.begin(), window.handle);
        return;
    }
    auto owned_by_window = [&](HWND hwnd) {
        for (Window* w = find_window(hwnd); w && w->owner; w = find_window(w->owner))
            if (w->owner == window.handle) return true;
        return false;
    };
    std::vector<HWND> raised;
    for (HWND hwnd : siblings)
        if (owned_by_window(hwnd)) raised.push_back(hwnd);
    raised.push_back(window.handle);
    std::erase_if(siblings, [&](HWND hwnd) { return std::find(raised.begin(), raised.end(), hwnd) != raised.end(); });
    siblings.insert(siblings.begin(), raised.begin(), raised.end());
}

}  // namespace user

using namespace user;

HWND WINAPI GetDesktopWindow(void) { return desktop; }

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) { return rect_of(hWnd, lpRect, screen_rect); }

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) { return rect_of(hWnd, lpRect, client_rect); }

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) { return shift_by_client_origin(hWnd, lpPoint, +1); }

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) { return shift_by_client_origin(hWnd, lpPoint, -1); }

HWND WINAPI WindowFromPoint(POINT Point) { return window_at(Point); }

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    move(*window, RECT{X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)}, bRepaint);
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    RECT rect = window->rect;
    if (!(uFlags & SWP_NOMOVE)) OffsetRect(&rect, X - rect.left, Y - rect.top);
    if (!(uFlags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    move(*window, rect, !(uFlags & SWP_NOREDRAW));
    if (!(uFlags & SWP_NOZORDER)) {
        auto& siblings = siblings_of(*window);
        if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
            raise_to_top(*window);
        } else if (hWndInsertAfter == HWND_BOTTOM) {
            std::erase(siblings, hWnd);
            siblings.push_back(hWnd);
        } else if (auto it = std::find(siblings.begin(), siblings.end(), hWndInsertAfter); it != siblings.end()) {
            std::erase(siblings, hWnd);
            it = std::find(siblings.begin(), siblings.end(), hWndInsertAfter);
            siblings.insert(it + 1, hWnd);
        }
        invalidate(*window, nullptr, true);
    }
    if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}
