// Device contexts inside the layer: what a DC holds, and the drawing target it
// resolves to for one call (pixels, logical origin, clip rectangle in surface pixels).
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

namespace gdi {

struct Bitmap;

struct DcState {
    HGDIOBJ bitmap = nullptr, brush = nullptr, pen = nullptr, font = nullptr;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    int poly_fill_mode = ALTERNATE;
    int stretch_mode = COLORONCOLOR;
};

struct DeviceContext {
    enum class Kind { Memory, Window };
    Kind kind = Kind::Memory;
    HWND hwnd = nullptr;       // window DCs
    bool has_paint_area = false;
    RECT paint_area{};         // client coordinates (BeginPaint)
    DcState state;
    std::vector<DcState> saved;  // SaveDC / RestoreDC
};

// Where one call draws: surface pixel (origin_x + x, origin_y + y) for logical (x, y),
// limited to clip (surface coordinates, right/bottom exclusive).
struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    int origin_x = 0, origin_y = 0;
    RECT clip{};
    bool screen = false;
};

DeviceContext* find_dc(HDC hdc);
HDC add_dc(DeviceContext dc);  // takes the stock objects into account
void remove_dc(HDC hdc);

// False when the DC is null/stale or there is nothing to draw on.
bool resolve_target(HDC hdc, Target& target);
// Marks a drawn area (surface coordinates) on the screen as changed.
void touched(const Target& target, const RECT& area);

// Rectangle helpers on surface coordinates.
RECT intersect(const RECT& a, const RECT& b);
inline bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace gdi
