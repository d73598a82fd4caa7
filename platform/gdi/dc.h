// Device contexts inside the layer: what a DC holds, and the drawing target it
// resolves to for one call (pixels, logical origin, clip rectangle in surface pixels).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/printer_page.h"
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

// What GetDeviceCaps reports of a device's surface, in device pixels.
struct DeviceGeometry {
    int width = 0, height = 0;  // the drawable (printable) area
    int dpi_x = 0, dpi_y = 0;
    int physical_width = 0, physical_height = 0;  // the whole sheet; 0 for the screen
    int offset_x = 0, offset_y = 0;               // the printable area's top-left on the sheet
};

// The device behind a printer DC (platform/print derives its job from it): its geometry,
// and the page it draws on while a page is open.
struct PrinterDevice {
    virtual ~PrinterDevice() = default;
    DeviceGeometry geometry;
    std::unique_ptr<PrinterPage> page;  // the printable area while a page is open, else null
};

struct DeviceContext {
    enum class Kind { Memory, Window, Printer };
    Kind kind = Kind::Memory;
    HWND hwnd = nullptr;       // window DCs
    std::unique_ptr<PrinterDevice> printer;  // printer DCs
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

// False when the DC is null/stale or there is nothing to draw on. `drawn`, when given, is
// the logical rectangle the call will draw in (corners in any order): a printer page then
// prepares only the rows it spans, else all of them.
bool resolve_target(HDC hdc, Target& target, const RECT* drawn = nullptr);
// Marks a drawn area (surface coordinates) on the screen as changed.
void touched(const Target& target, const RECT& area);

// Rectangle helpers on surface coordinates.
inline bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return empty(r) ? RECT{0, 0, 0, 0} : r;
}

}  // namespace gdi
