// The 1:1 copy of 8-bit DIB rows onto the screen (see screen_copy.h): the last copy's
// indices are kept and compared eight at a time.
#include "gdi/screen_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/raster.h"
#include "gdi/screen.h"

namespace gdi {
namespace {

struct LastCopy {
    RECT area{};
    std::array<uint32_t, 256> palette{};
    uint64_t screen_draws = 0;     // the screen's draw count just after the copy
    std::vector<uint8_t> indices;  // area-sized rows, as drawn; empty: no copy kept
};
LastCopy last;

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether `count` indices differ, compared eight at a time.
inline bool differ(const uint8_t* a, const uint8_t* b, int count) {
    uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        any |= x ^ y;
    }
    for (; i < count; ++i) any |= a[i] ^ b[i];
    return any != 0;
}

// Converts and marks the pixels of one row whose index differs from the kept one, in
// runs of neighbouring groups of eight; groups of 32 that did not change are passed
// over at once.
void copy_changes(const Target& t, const DibFormat& f, const uint8_t* in, uint8_t* kept, int left, int y, int width) {
    int run = -1;  // where the open run of changed groups starts
    auto close_run = [&](int x) {
        if (run >= 0) touched(t, RECT{left + run, y, left + x, y + 1});
        run = -1;
    };
    for (int block = 0; block < width; block += 32) {
        const int block_end = std::min(block + 32, width);
        if (block_end - block == 32 ? !differ(in + block, kept + block, 32)
                                    : !differ(in + block, kept + block, block_end - block)) {
            close_run(block);
            continue;
        }
        for (int x = block; x < block_end; x += 8) {
            const int count = std::min(8, block_end - x);
            if (count == 8 ? !differ(in + x, kept + x, 8) : !differ(in + x, kept + x, count)) {
                close_run(x);
                continue;
            }
            convert_row(f, in, x, count, pixel_at(t, left + x, y));
            std::memcpy(kept + x, in + x, size_t(count));
            if (run < 0) run = x;
        }
    }
    close_run(width);
}

}  // namespace

void copy_indices_to_screen(const Target& t, const RECT& area, const uint8_t* first, ptrdiff_t step,
                            const DibFormat& format) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    const bool kept = !last.indices.empty() && same_rect(last.area, area) && last.palette == format.palette &&
                      last.screen_draws == screen_draws();
    if (!kept) last.indices.resize(size_t(width) * height);
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = first + row * step;
        uint8_t* indices = &last.indices[size_t(row) * width];
        if (kept) {
            // Most rows of an animation step are unchanged: one vectorised compare passes them.
            if (std::memcmp(in, indices, size_t(width)) != 0)
                copy_changes(t, format, in, indices, area.left, area.top + row, width);
        } else {
            convert_row(format, in, 0, width, pixel_at(t, area.left, area.top + row));
            std::memcpy(indices, in, size_t(width));
        }
    }
    if (!kept) touched(t, area);
    last.area = area;
    last.palette = format.palette;
    last.screen_draws = screen_draws();
}

}  // namespace gdi
