// Raster helpers shared by the blit, DIB, shape and text files: raster operations on
// 0x00RRGGBB pixels and clipped rectangle fills.
#pragma once

#include <cstdint>

#include "gdi/dc.h"

namespace gdi {

// The ternary raster operation `rop` on pattern, source and destination pixels.
inline uint32_t apply_rop(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
    unsigned table = (rop >> 16) & 0xFF;
    uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table >> i & 1)) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result & 0xFFFFFF;
}
inline bool rop_uses_source(DWORD rop) {
    unsigned table = (rop >> 16) & 0xFF;
    return ((table >> 2) ^ table) & 0x33;
}
inline bool rop_uses_pattern(DWORD rop) {
    unsigned table = (rop >> 16) & 0xFF;
    return ((table >> 4) ^ table) & 0x0F;
}

// A logical rectangle of the target in surface coordinates, clipped.
inline RECT to_surface(const Target& t, int left, int top, int right, int bottom) {
    return intersect(RECT{left + t.origin_x, top + t.origin_y, right + t.origin_x, bottom + t.origin_y}, t.clip);
}

inline uint32_t* pixel_at(const Target& t, int x, int y) { return t.pixels + size_t(y) * t.stride + x; }

// One axis of a nearest-neighbour stretch. A negative extent mirrors: stretch_axis makes
// both extents positive and notes the mirroring in `flip`.
struct StretchAxis {
    int dest_start, dest_extent, src_start, src_extent;
    bool flip;

    // The source coordinate of destination coordinate `d`, sampling the centre of each
    // destination pixel.
    int source_of(int d) const {
        long long i = d - dest_start;
        long long j = ((2 * i + 1) * src_extent) / (2LL * dest_extent);
        if (flip) j = src_extent - 1 - j;
        return src_start + int(j);
    }
};
inline StretchAxis stretch_axis(int dest_start, int dest_extent, int src_start, int src_extent) {
    bool flip = false;
    if (dest_extent < 0) dest_start += dest_extent, dest_extent = -dest_extent, flip = !flip;
    if (src_extent < 0) src_start += src_extent, src_extent = -src_extent, flip = !flip;
    return StretchAxis{dest_start, dest_extent, src_start, src_extent, flip};
}
// The destination rectangle of a stretch (surface coordinates), clipped.
inline RECT stretch_area(const Target& t, const StretchAxis& x, const StretchAxis& y) {
    return intersect(RECT{x.dest_start, y.dest_start, x.dest_start + x.dest_extent, y.dest_start + y.dest_extent},
                     t.clip);
}

// `over` laid on `under` with coverage alpha (0-255).
inline uint32_t blend(uint32_t under, uint32_t over, unsigned alpha) {
    if (alpha >= 255) return over;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        out |= uint32_t(u + ((o - u) * int(alpha) + 127) / 255) << shift;
    }
    return out;
}

// Fills a surface rectangle (already clipped) with one colour and marks it.
void fill_surface(const Target& t, const RECT& area, uint32_t rgb);

}  // namespace gdi
