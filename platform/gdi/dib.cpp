// Copies of device-independent bitmaps onto DCs: 1, 4, 8, 24 and 32 bits per pixel,
// colour tables, bottom-up and top-down rows, partial scan lines, nearest-neighbour
// stretching. The 1:1 source copy converts rows straight into the surface.
// Implements: SetDIBitsToDevice, StretchDIBits. Not supported: RLE and bit-field
// compression, DIB_PAL_COLORS (the calls fail and return 0).
#include "gdi/dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/object.h"
#include "gdi/raster.h"
#include "gdi/screen_copy.h"

namespace gdi {

bool describe_dib(const BITMAPINFO* info, UINT usage, DibFormat& format, size_t available) {
    if (!info || usage != DIB_RGB_COLORS || available < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, &info->bmiHeader, sizeof h);
    constexpr LONG most = 32768;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return false;
    if (h.biWidth <= 0 || h.biWidth > most || h.biHeight == 0 || h.biHeight > most || h.biHeight < -most) return false;
    int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    format.width = h.biWidth;
    format.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    format.bottom_up = h.biHeight > 0;
    format.bits = bits;
    format.stride = ((size_t(h.biWidth) * bits + 31) / 32) * 4;
    size_t colours = 0;
    if (bits <= 8) {
        colours = h.biClrUsed ? h.biClrUsed : (1u << bits);
        if (colours > (1u << bits)) return false;
    } else if (h.biClrUsed > 256) {
        return false;
    } else {
        colours = h.biClrUsed;  // an optional table that true-colour pixels do not use
    }
    format.header_bytes = h.biSize + colours * sizeof(RGBQUAD);
    if (format.header_bytes > available) return false;
    format.palette.fill(0);
    const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    for (size_t i = 0; i < colours && i < 256 && bits <= 8; ++i)
        format.palette[i] = (table[4 * i + 2] << 16) | (table[4 * i + 1] << 8) | table[4 * i];
    return true;
}

void convert_row(const DibFormat& f, const uint8_t* row, int x, int count, uint32_t* out) {
    switch (f.bits) {
        case 8: {
            // Local copies: a store through `out` could otherwise alias the table and the row.
            const uint8_t* in = row + x;
            const uint32_t* palette = f.palette.data();
            for (int i = 0; i < count; ++i) out[i] = palette[in[i]];
            break;
        }
        case 24:
            for (int i = 0; i < count; ++i) {
                const uint8_t* p = row + size_t(x + i) * 3;
                out[i] = (p[2] << 16) | (p[1] << 8) | p[0];
            }
            break;
        case 32:
            for (int i = 0; i < count; ++i) {
                const uint8_t* p = row + size_t(x + i) * 4;
                out[i] = (p[2] << 16) | (p[1] << 8) | p[0];
            }
            break;
        case 4:
            for (int i = 0; i < count; ++i) {
                int c = x + i;
                out[i] = f.palette[(row[c / 2] >> (c % 2 ? 0 : 4)) & 0x0F];
            }
            break;
        case 1:
            for (int i = 0; i < count; ++i) {
                int c = x + i;
                out[i] = f.palette[(row[c / 8] >> (7 - c % 8)) & 1];
            }
            break;
    }
}

namespace {

// The rows a caller supplied, addressed top-down (row 0 is the picture's top row).
struct SuppliedRows {
    const DibFormat& format;
    const uint8_t* bits;
    int first_scan, lines;  // scan lines counted from the bottom (bottom-up) or the top (top-down)

    const uint8_t* row(int top_down_row) const {
        if (top_down_row < 0 || top_down_row >= format.height) return nullptr;
        int scan = format.bottom_up ? format.height - 1 - top_down_row : top_down_row;
        int index = scan - first_scan;
        if (index < 0 || index >= lines) return nullptr;
        return bits + size_t(index) * format.stride;
    }
};

// An 8-bit copy onto the screen with both axes 1:1 and every row supplied goes through
// copy_indices_to_screen; false for any other.
bool copy_to_screen(const Target& t, RECT area, const StretchAxis& ax, const StretchAxis& ay,
                    const SuppliedRows& rows) {
    if (ay.dest_extent != ay.src_extent || ay.flip) return false;
    int shift = ax.dest_start - ax.src_start;
    area.left = std::max(area.left, shift);
    area.right = std::min(area.right, shift + rows.format.width);
    if (area.left >= area.right) return true;
    const uint8_t* top = rows.row(ay.source_of(area.top));
    const uint8_t* bottom = rows.row(ay.source_of(area.bottom - 1));
    if (!top || !bottom) return false;
    ptrdiff_t step = area.bottom - area.top > 1 ? (bottom - top) / (area.bottom - area.top - 1) : 0;
    copy_indices_to_screen(t, area, top + (area.left - shift), step, rows.format);
    return true;
}

// Draws the source rectangle (top-down coordinates) of the supplied rows onto the
// destination rectangle (logical); negative extents mirror. Returns the number of
// source rows that were available.
int draw_dib(const Target& t, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
             const SuppliedRows& rows, DWORD rop) {
    StretchAxis ax = stretch_axis(dx + t.origin_x, dw, sx, sw);
    StretchAxis ay = stretch_axis(dy + t.origin_y, dh, sy, sh);
    if (ax.dest_extent == 0 || ay.dest_extent == 0 || ax.src_extent == 0 || ay.src_extent == 0) return 0;
    int available = 0;
    for (int r = ay.src_start; r < ay.src_start + ay.src_extent; ++r) available += rows.row(r) != nullptr;

    RECT area = stretch_area(t, ax, ay);
    if (empty(area)) return available;
    const DibFormat& f = rows.format;
    bool one_to_one = ax.dest_extent == ax.src_extent && !ax.flip && rop == SRCCOPY;
    if (one_to_one && t.screen && f.bits == 8 && copy_to_screen(t, area, ax, ay, rows)) return available;
    std::vector<uint32_t> converted;
    std::vector<int> columns;
    if (!one_to_one) {
        converted.resize(f.width);
        columns.resize(area.right - area.left);
        for (int x = area.left; x < area.right; ++x) {
            int c = ax.source_of(x);
            columns[x - area.left] = (c >= 0 && c < f.width) ? c : -1;
        }
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* data = rows.row(ay.source_of(y));
        if (!data) continue;
        uint32_t* out = pixel_at(t, area.left, y);
        if (one_to_one) {
            // Columns of the destination that have a source column.
            int shift = ax.dest_start - ax.src_start;
            int first = std::max(area.left, shift), last = std::min(area.right, shift + f.width);
            if (first < last) convert_row(f, data, first - shift, last - first, out + (first - area.left));
            continue;
        }
        convert_row(f, data, 0, f.width, converted.data());
        for (int i = 0; i < area.right - area.left; ++i) {
            int c = columns[i];
            if (c >= 0) out[i] = rop == SRCCOPY ? converted[c] : apply_rop(rop, 0, converted[c], out[i]);
        }
    }
    touched(t, area);
    return available;
}

// Source rows in top-down terms: a bottom-up DIB counts ySrc from its bottom edge.
int top_down_source_row(const DibFormat& f, int ySrc, int height) {
    return f.bottom_up ? f.height - ySrc - height : ySrc;
}

}  // namespace

HBITMAP bitmap_from_packed_dib(const void* data, size_t size) {
    DibFormat f;
    if (!data || !describe_dib(static_cast<const BITMAPINFO*>(data), DIB_RGB_COLORS, f, size)) return nullptr;
    if ((size - f.header_bytes) / f.stride < size_t(f.height)) return nullptr;  // short pixel data
    HBITMAP handle = create_bitmap(f.width, f.height);
    Bitmap* bitmap = find_bitmap(handle);
    if (!bitmap) return nullptr;
    bitmap->bits_pixel = 32;
    const auto* bits = static_cast<const uint8_t*>(data) + f.header_bytes;
    SuppliedRows rows{f, bits, 0, f.height};
    for (int y = 0; y < f.height; ++y) convert_row(f, rows.row(y), 0, f.width, &bitmap->pixels[size_t(y) * f.width]);
    return handle;
}

}  // namespace gdi

using namespace gdi;

int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
    DibFormat f;
    Target t;
    const RECT drawn{xDest, yDest, xDest + int(w), yDest + int(h)};
    if (!lpvBits || !describe_dib(lpbmi, ColorUse, f) || !resolve_target(hdc, t, &drawn)) return 0;
    if (w > 32768 || h > 32768 || StartScan > 32768 || cLines > 32768) return 0;
    SuppliedRows rows{f, static_cast<const uint8_t*>(lpvBits), int(StartScan), int(cLines)};
    int top = top_down_source_row(f, ySrc, int(h));
    return draw_dib(t, xDest, yDest, int(w), int(h), xSrc, top, int(w), int(h), rows, SRCCOPY);
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                         DWORD rop) {
    DibFormat f;
    Target t;
    const RECT drawn{xDest, yDest, xDest + DestWidth, yDest + DestHeight};
    if (!lpBits || !describe_dib(lpbmi, iUsage, f) || !resolve_target(hdc, t, &drawn)) return 0;
    if (rop_uses_pattern(rop)) return 0;  // no pattern in DIB copies
    if (SrcWidth <= 0 || SrcHeight <= 0) return 0;  // mirroring comes from negative destination extents
    SuppliedRows rows{f, static_cast<const uint8_t*>(lpBits), 0, f.height};
    int top = top_down_source_row(f, ySrc, SrcHeight);
    int copied = draw_dib(t, xDest, yDest, DestWidth, DestHeight, xSrc, top, SrcWidth, SrcHeight, rows, rop);
    return copied;
}
