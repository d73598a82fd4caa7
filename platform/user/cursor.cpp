// The mouse pointer: the cursor the program sets, shown through the host, and the
// display count of ShowCursor (shown while it is 0 or more).
// Implements: SetCursor, GetCursor, GetCursorPos, SetCursorPos (remembered only:
// the host does not move the pointer), ShowCursor.
#include "host/host.h"
#include "resources/icon.h"
#include "win32.h"

namespace {

HCURSOR current = nullptr;
int display_count = 0;
bool position_set = false;
POINT set_position{0, 0};

void show_current() {
    resources::Icon* icon = resources::find_icon(current);
    if (!icon || display_count < 0) {
        host::set_cursor(nullptr);
        return;
    }
    if (icon->system) host::set_system_cursor(icon->system_cursor);
    else host::set_cursor(&icon->image);
}

}  // namespace

HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
    HCURSOR previous = current;
    if (hCursor && !resources::find_icon(hCursor)) return previous;
    if (hCursor == current && (!hCursor || resources::find_icon(hCursor))) return previous;
    current = hCursor;
    show_current();
    return previous;
}

HCURSOR WINAPI GetCursor(void) { return resources::find_icon(current) ? current : nullptr; }

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    int x = 0, y = 0;
    host::mouse_position(x, y);
    *lpPoint = POINT{x, y};
    return TRUE;
}

// NOTE: the host cannot warp the pointer; the position is kept until the mouse moves.
BOOL WINAPI SetCursorPos(int X, int Y) {
    position_set = true;
    set_position = POINT{X, Y};
    return TRUE;
}

int WINAPI ShowCursor(BOOL bShow) {
    display_count += bShow ? 1 : -1;
    if ((bShow && display_count == 0) || (!bShow && display_count == -1)) show_current();
    return display_count;
}
