// Device contexts of windows (GetDC, BeginPaint): they draw on the screen surface at
// the window's client position, clipped to what the window manager allows.
#include "gdi/window_dc.h"

#include "gdi/dc.h"
#include "user/window_geometry.h"

namespace gdi {

HDC create_window_dc(HWND hwnd, const RECT* paint_area) {
    RECT client{};
    if (!user::window_screen_rect(hwnd, client)) return nullptr;
    DeviceContext dc;
    dc.kind = DeviceContext::Kind::Window;
    dc.hwnd = hwnd;
    if (paint_area) {
        dc.has_paint_area = true;
        dc.paint_area = *paint_area;
    }
    return add_dc(std::move(dc));
}

void release_window_dc(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (dc && dc->kind == DeviceContext::Kind::Window) remove_dc(hdc);
}

}  // namespace gdi
