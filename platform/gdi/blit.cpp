// Block transfers between DCs: exact copies, nearest-neighbour stretches and pattern
// fills, clipped to both surfaces. Pixels whose source lies outside the source surface
// are left as they were.
// Implements: BitBlt, StretchBlt (any raster operation; STRETCH modes all act as
// COLORONCOLOR), PatBlt.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/object.h"
#include "gdi/raster.h"

namespace gdi {

void fill_surface(const Target& t, const RECT& area, uint32_t rgb) {
    if (empty(area)) return;
    for (int y = area.top; y < area.bottom; ++y) std::fill_n(pixel_at(t, area.left, y), area.right - area.left, rgb);
    touched(t, area);
}

namespace {

uint32_t brush_pixel(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    Brush* brush = dc ? find_brush(dc->state.brush) : nullptr;
    return brush && !brush->hollow ? brush->rgb : 0;
}

// Copies through per-axis index tables; the source rows are read before any write
// when both DCs share a surface.
bool transfer(HDC hdc, int x, int y, int w, int h, HDC src_dc, int sx, int sy, int sw, int sh, DWORD rop) {
    Target dest, src;
    const RECT drawn{x, y, x + w, y + h};
    if (!resolve_target(hdc, dest, &drawn)) return false;
    bool uses_source = rop_uses_source(rop);
    if (uses_source && !resolve_target(src_dc, src)) return false;
    if (w == 0 || h == 0 || (uses_source && (sw == 0 || sh == 0))) return true;
    uint32_t pattern = rop_uses_pattern(rop) ? brush_pixel(hdc) : 0;

    StretchAxis ax = stretch_axis(x + dest.origin_x, w, sx + src.origin_x, sw);
    StretchAxis ay = stretch_axis(y + dest.origin_y, h, sy + src.origin_y, sh);
    RECT area = stretch_area(dest, ax, ay);
    if (empty(area)) return true;
    if (!uses_source) {
        if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) {
            fill_surface(dest, area, rop == PATCOPY ? pattern : rop == BLACKNESS ? 0 : 0xFFFFFF);
            return true;
        }
        for (int dy = area.top; dy < area.bottom; ++dy) {
            uint32_t* row = pixel_at(dest, area.left, dy);
            for (int i = 0; i < area.right - area.left; ++i) row[i] = apply_rop(rop, pattern, 0, row[i]);
        }
        touched(dest, area);
        return true;
    }

    std::vector<int> columns(area.right - area.left);
    for (int dx = area.left; dx < area.right; ++dx) {
        int s = ax.source_of(dx);
        columns[dx - area.left] = (s >= src.clip.left && s < src.clip.right) ? s : -1;
    }
    bool same_surface = dest.pixels == src.pixels;
    std::vector<uint32_t> copy;
    const uint32_t* src_pixels = src.pixels;
    if (same_surface) {
        copy.assign(src.pixels, src.pixels + size_t(src.stride) * src.height);
        src_pixels = copy.data();
    }
    bool plain = rop == SRCCOPY;
    for (int dy = area.top; dy < area.bottom; ++dy) {
        int s_row = ay.source_of(dy);
        if (s_row < src.clip.top || s_row >= src.clip.bottom) continue;
        const uint32_t* from = src_pixels + size_t(s_row) * src.stride;
        uint32_t* to = pixel_at(dest, area.left, dy);
        for (int i = 0; i < area.right - area.left; ++i) {
            int c = columns[i];
            if (c < 0) continue;
            to[i] = plain ? from[c] : apply_rop(rop, pattern, from[c], to[i]);
        }
    }
    touched(dest, area);
    return true;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// NOTE: an exact-size copy is the stretch with equal extents, whose index tables map
// each pixel to itself; the row copy below keeps it fast.
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    if (cx < 0 || cy < 0) return FALSE;
    if (rop == SRCCOPY) {
        Target dest, src;
        const RECT drawn{x, y, x + cx, y + cy};
        if (!resolve_target(hdc, dest, &drawn) || !resolve_target(hdcSrc, src)) return FALSE;
        // Clip the destination by its own clip and by where the source exists.
        int shift_x = (x1 + src.origin_x) - (x + dest.origin_x), shift_y = (y1 + src.origin_y) - (y + dest.origin_y);
        RECT area = to_surface(dest, x, y, x + cx, y + cy);
        area = intersect(area, RECT{src.clip.left - shift_x, src.clip.top - shift_y, src.clip.right - shift_x,
                                    src.clip.bottom - shift_y});
        if (empty(area)) return TRUE;
        int width = area.right - area.left;
        if (dest.pixels == src.pixels && shift_y < 0) {
            for (int dy = area.bottom - 1; dy >= area.top; --dy)
                std::memmove(pixel_at(dest, area.left, dy), pixel_at(src, area.left + shift_x, dy + shift_y), width * 4);
        } else {
            for (int dy = area.top; dy < area.bottom; ++dy)
                std::memmove(pixel_at(dest, area.left, dy), pixel_at(src, area.left + shift_x, dy + shift_y), width * 4);
        }
        touched(dest, area);
        return TRUE;
    }
    return transfer(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
    return transfer(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    if (rop_uses_source(rop)) return FALSE;
    return transfer(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}
