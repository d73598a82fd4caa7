// Device-independent bitmaps: reading their header and colour table, and turning their
// rows into screen pixels. Used by the DIB calls and by the bitmap resource loader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace gdi {

struct DibFormat {
    int width = 0, height = 0;  // height > 0
    bool bottom_up = true;
    int bits = 0;               // 1, 4, 8, 24 or 32
    size_t stride = 0;          // bytes per row, 4-byte aligned
    size_t header_bytes = 0;    // info header plus colour table
    std::array<uint32_t, 256> palette{};  // 0x00RRGGBB; entries past the table are black
};

// Validates the header (and, when `available` is given, that header and colour table fit
// in it). Only BI_RGB with DIB_RGB_COLORS is understood.
bool describe_dib(const BITMAPINFO* info, UINT usage, DibFormat& format, size_t available = SIZE_MAX);

// Converts `count` pixels of one DIB row, starting at column x, to 0x00RRGGBB.
void convert_row(const DibFormat& format, const uint8_t* row, int x, int count, uint32_t* out);

// A bitmap made from a packed DIB (info header, colour table, bits) of `size` bytes;
// NULL when the data is damaged or short.
HBITMAP bitmap_from_packed_dib(const void* data, size_t size);

}  // namespace gdi
