// Device contexts of windows: drawing lands on the screen surface at the window's
// place, clipped to what window_clip_rect allows.
#pragma once

#include "win32.h"

namespace gdi {

// A DC for GetDC (whole client area) or BeginPaint (paint_area: the update region's
// bounding rectangle in client coordinates). NULL for a null or stale window.
HDC create_window_dc(HWND hwnd, const RECT* paint_area);
void release_window_dc(HDC hdc);

}  // namespace gdi
