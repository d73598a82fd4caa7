// Where a window's DC may draw (see window_geometry.h). The desktop handle stands for
// the whole screen.
#include "user/window_geometry.h"

#include "host/host.h"
#include "user/window_manager.h"

namespace user {

// On failure rect is left as it was.
bool window_screen_rect(HWND hwnd, RECT& rect) {
    if (hwnd == GetDesktopWindow()) {
        rect = RECT{0, 0, host::screen_width, host::screen_height};
        return true;
    }
    Window* window = find_window(hwnd);
    if (!window) return false;
    rect = screen_rect(*window);
    return true;
}

bool window_clip_rect(HWND hwnd, RECT& clip) {
    if (!window_screen_rect(hwnd, clip)) return false;
    RECT screen{0, 0, host::screen_width, host::screen_height};
    IntersectRect(&clip, &clip, &screen);
    // The walk starts at the window itself, so its own hidden or minimised state counts like an
    // ancestor's.
    for (Window* w = find_window(hwnd); w; w = find_window(w->parent)) {
        if (!(w->style & WS_VISIBLE) || w->minimized) {
            SetRectEmpty(&clip);
            // Still a success: false is kept for a handle without a window.
            return true;
        }
        RECT outer = screen_rect(*w);
        // A child spanning x 700 to 900 in a parent ending at 750 keeps 700 to 750.
        IntersectRect(&clip, &clip, &outer);
    }
    return true;
}

}  // namespace user
