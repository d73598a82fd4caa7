// Implements: InvalidateRect, ValidateRect, UpdateWindow, GetUpdateRect, BeginPaint,
// EndPaint, GetDC, ReleaseDC, and the WM_PAINT messages the queue synthesises while a
// visible window has an invalid region (parents before their children, lower windows
// before higher ones). A region is its bounding rectangle; validating part of it keeps
// the whole rectangle invalid.
#include "user/paint.h"

#include <vector>

#include "gdi/window_dc.h"
#include "kernel/clock.h"
#include "user/message_queue.h"

namespace user {
namespace {

// The queue counts its windows whose update region is not empty.
void note_paint_needed(ThreadQueue& queue, bool needed) { queue.windows_to_paint += needed ? 1 : -1; }

// Replaces the update rectangle and keeps windows_to_paint in step. The count moves only when the
// region turns from empty to non-empty or back, so growing an invalid region or clearing an empty
// one leaves it alone. Writing window.update directly would break the count, which find_message
// tests before looking for a WM_PAINT. An empty region also drops the pending erase.
void set_update(Window& window, const RECT& update) {
    bool was_invalid = !IsRectEmpty(&window.update);
    window.update = update;
    bool invalid = !IsRectEmpty(&window.update);
    if (was_invalid != invalid) note_paint_needed(*window.queue, invalid);
    if (!invalid) window.erase_pending = false;
}

// Children are cleared too, because first_to_paint does not descend into a hidden window: their
// regions would stay counted with no message to retrieve.
void clear_tree(Window& window) {
    set_update(window, RECT{});
    for (HWND child : window.children)
        if (Window* c = find_window(child)) clear_tree(*c);
}

// Invalidates the part of a screen rectangle that falls on the window.
void invalidate_screen_area(Window& window, const RECT& area) {
    POINT origin = client_origin_on_screen(window);
    RECT local = area;
    OffsetRect(&local, -origin.x, -origin.y);
    invalidate(window, &local, true);
}

// What is left of `area` outside `cover`, as a bounding rectangle: empty when covered
// whole, cut when a band of it is covered, else unchanged.
RECT remove_covered(RECT area, const RECT& cover) {
    bool spans_x = cover.left <= area.left && cover.right >= area.right;
    bool spans_y = cover.top <= area.top && cover.bottom >= area.bottom;
    if (spans_x && spans_y) return RECT{};
    // The second test keeps a cover lying wholly above from enlarging the area. With an area from
    // 0 to 100 in height, a full-width cover from 0 to 40 moves the top to 40; one from 30 to 60
    // changes nothing, as a single rectangle cannot hold a hole.
    if (spans_x && cover.top <= area.top && cover.bottom > area.top) area.top = cover.bottom;
    if (spans_x && cover.bottom >= area.bottom && cover.top < area.bottom) area.bottom = cover.top;
    if (spans_y && cover.left <= area.left && cover.right > area.left) area.left = cover.right;
    if (spans_y && cover.right >= area.right && cover.left < area.right) area.right = cover.left;
    return area;
}

// Pre-order search: the window, then its children from the bottom of the z-order up.
Window* first_to_paint(HWND hwnd, ThreadQueue& queue, HWND filter) {
    Window* window = find_window(hwnd);
    // A hidden window ends the search of its whole subtree.
    if (!window || !(window->style & WS_VISIBLE)) return nullptr;
    // A window of another thread is not returned, but its children are still searched.
    if (window->queue.get() == &queue && !IsRectEmpty(&window->update) && (!filter || is_descendant(filter, hwnd)))
        return window;
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it)
        if (Window* found = first_to_paint(*it, queue, filter)) return found;
    return nullptr;
}

}  // namespace

void forget_update(Window& window) { set_update(window, RECT{}); }

// Takes client coordinates, or null for the whole client area. A window that is not effectively
// visible collects no region; visibility_changed invalidates it in full when it is shown.
void invalidate(Window& window, const RECT* rect, bool erase) {
    if (!is_effectively_visible(window)) return;
    RECT client = client_rect(window), area = client;
    if (rect && !IntersectRect(&area, rect, &client)) return;
    RECT update = area;
    // Regions merge into their bounding box: (0,0)-(10,10) and (50,50)-(60,60) become
    // (0,0)-(60,60).
    if (!IsRectEmpty(&window.update)) UnionRect(&update, &window.update, &area);
    set_update(window, update);
    // A later call without erase does not cancel an erase already asked for.
    if (erase) window.erase_pending = true;
    // With this style the parent's painting is clipped around its children, so they need no
    // repaint.
    if (window.style & WS_CLIPCHILDREN) return;
    for (HWND child : window.children) {
        Window* c = find_window(child);
        RECT overlap;
        if (!c || !IntersectRect(&overlap, &area, &c->rect)) continue;
        // From the parent's client coordinates to the child's: for a child at (20,30), an overlap
        // of (20,30)-(60,50) becomes (0,0)-(40,20).
        OffsetRect(&overlap, -c->rect.left, -c->rect.top);
        invalidate(*c, &overlap, erase);
    }
}

// Call this after WS_VISIBLE has been changed in the style, since the new state is read from
// there.
void visibility_changed(Window& window) {
    if (window.style & WS_VISIBLE) {
        invalidate(window, nullptr, true);
        return;
    }
    clear_tree(window);
    if (window.parent) {
        Window* parent = find_window(window.parent);
        if (parent) invalidate(*parent, &window.rect, true);
        return;
    }
    // A top-level window uncovers the windows below it, where no other window covers them.
    std::vector<RECT> covering;
    // The list runs from the top window down. Windows above the hidden one only add to the cover;
    // those after it are candidates for repainting.
    bool below = false;
    for (HWND top : top_level_windows()) {
        Window* w = find_window(top);
        if (!w || top == window.handle) {
            below = below || top == window.handle;
            continue;
        }
        RECT area = window.rect;
        for (const RECT& cover : covering) area = remove_covered(area, cover);
        if (below && !IsRectEmpty(&area)) invalidate_screen_area(*w, area);
        // Added after the window's own turn, so that it covers only the windows further down.
        if (w->style & WS_VISIBLE) covering.push_back(screen_rect(*w));
    }
}

// Drawing in a lower window can land on top of higher ones, so those that overlap the area, given
// in screen coordinates, are invalidated. The walk stops at the window's own top-level window, as
// the rest lie below.
void repaint_windows_above(HWND hwnd, const RECT& area) {
    HWND top = top_level_of(hwnd);
    for (HWND above : top_level_windows()) {
        if (above == top) return;
        Window* w = find_window(above);
        RECT overlap, covered;
        if (!w || !(w->style & WS_VISIBLE)) continue;
        covered = screen_rect(*w);
        if (IntersectRect(&overlap, &covered, &area)) invalidate_screen_area(*w, overlap);
    }
}

// Nothing is consumed here: the same window is reported again until BeginPaint or ValidateRect
// empties its region. The filter HWND(-1) asks for messages without a window, which a WM_PAINT
// never is.
bool take_paint_message(HWND filter, UINT first, UINT last, MSG& out) {
    if (!(first == 0 && last == 0) && (WM_PAINT < first || WM_PAINT > last)) return false;
    if (filter == HWND(-1)) return false;
    ThreadQueue& queue = current_queue();
    const auto& tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (Window* window = first_to_paint(*it, queue, filter)) {
            out = MSG{window->handle, WM_PAINT, 0, 0, kernel::tick_count(), {}};
            return true;
        }
    }
    return false;
}

}  // namespace user

using namespace user;

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (!hWnd) {
        for (HWND top : top_level_windows())
            if (Window* w = find_window(top)) invalidate(*w, nullptr, bErase);
        return TRUE;
    }
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    invalidate(*window, lpRect, bErase);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    RECT covered;
    // The union equals the given rectangle only if that contains the whole region. For an update
    // of (0,0)-(50,50), validating (0,0)-(100,100) clears it, while (0,0)-(50,20) leaves it whole.
    if (!lpRect || (UnionRect(&covered, lpRect, &window->update) && EqualRect(&covered, lpRect)))
        set_update(*window, RECT{});
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    if (lpRect) *lpRect = window->update;
    return !IsRectEmpty(&window->update);
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    // Goes straight to the window procedure, ahead of anything queued, and returns once it has
    // answered.
    if (!IsRectEmpty(&window->update) && is_effectively_visible(*window)) send_message(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    Window* window = window_or_error(hWnd);
    if (!window || !lpPaint) return nullptr;
    *lpPaint = PAINTSTRUCT{};
    lpPaint->rcPaint = window->update;
    bool erase = window->erase_pending;
    // The rectangle and the erase flag must be read first, as this resets both. Clearing before
    // WM_ERASEBKGND is sent lets an invalidation made by that handler survive for the next
    // WM_PAINT.
    set_update(*window, RECT{});
    lpPaint->hdc = gdi::create_window_dc(hWnd, &lpPaint->rcPaint);
    // A zero answer means the background was not erased, and fErase passes that on to the painter.
    if (lpPaint->hdc && erase) lpPaint->fErase = !send_message(hWnd, WM_ERASEBKGND, WPARAM(lpPaint->hdc), 0);
    return lpPaint->hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (!lpPaint) return FALSE;
    gdi::release_window_dc(lpPaint->hdc);
    Window* window = find_window(hWnd);
    // The window may have been destroyed while painting; its DC has been released by then.
    if (!window) return TRUE;
    RECT area = lpPaint->rcPaint;
    POINT origin = client_origin_on_screen(*window);
    OffsetRect(&area, origin.x, origin.y);
    repaint_windows_above(hWnd, area);
    return TRUE;
}

HDC WINAPI GetDC(HWND hWnd) {
    if (!hWnd) return gdi::create_window_dc(GetDesktopWindow(), nullptr);
    if (!window_or_error(hWnd)) return nullptr;
    return gdi::create_window_dc(hWnd, nullptr);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    if (!hDC) return 0;
    gdi::release_window_dc(hDC);
    // No painted rectangle is known for a plain DC, so the window's whole screen rectangle is
    // taken as drawn on.
    if (Window* window = find_window(hWnd)) repaint_windows_above(hWnd, screen_rect(*window));
    return 1;
}
