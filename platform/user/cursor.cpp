// The mouse pointer: the cursor the program sets, shown through the host (on every
// call, so the host always shows what the layer holds), and the display count of
// ShowCursor (shown while it is 0 or more).
// Implements: SetCursor, GetCursor, GetCursorPos, SetCursorPos (accepted, but the
// hosts do not move the pointer), ShowCursor.
#include "host/host.h"
#include "resources/icon.h"
#include "win32.h"

namespace {

HCURSOR current = nullptr;
int display_count = 0;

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

// NOTE: neither host warps the pointer; the program never needs it to.
BOOL WINAPI SetCursorPos(int, int) { return TRUE; }

int WINAPI ShowCursor(BOOL bShow) {
    display_count += bShow ? 1 : -1;
    if ((bShow && display_count == 0) || (!bShow && display_count == -1)) show_current();
    return display_count;
}
