// Invalid regions of windows (kept as bounding rectangles) and what showing, hiding
// and drawing do to them. Used by the files of user/.
#pragma once

#include "user/window_manager.h"

namespace user {

// Adds the rectangle (client coordinates; null: the whole client area) to the window's
// update region, and to its children's where they overlap, unless WS_CLIPCHILDREN.
// Hidden windows gather no region: they are invalidated whole when shown.
void invalidate(Window& window, const RECT* rect, bool erase);
// The window became visible or hidden (WS_VISIBLE changed): a shown window is painted
// whole, a hidden one loses its region and what it covered is painted again.
void visibility_changed(Window& window);
// The window is going: its region is dropped (the queue counts windows to paint).
void forget_update(Window& window);
// After a window drew on the screen rectangle `area`: top-level windows above it that
// overlap are painted again, since window DCs do not clip them away.
void repaint_windows_above(HWND hwnd, const RECT& area);

}  // namespace user
