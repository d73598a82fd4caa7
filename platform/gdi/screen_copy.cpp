// The 1:1 copy of 8-bit DIB rows onto the screen (see screen_copy.h): the last copy's
// indices are kept, and a copy over them reads each row once, 32 indices at a time,
// finding the runs of pixels whose index changed; their screen pixels are asked for
// while the rows are read (see kernel/prefetch.h), and converted and marked after.
#include "gdi/screen_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "gdi/raster.h"
#include "gdi/screen.h"
#include "kernel/prefetch.h"

namespace gdi {
namespace {

static_assert(std::endian::native == std::endian::little, "the byte of a difference is found from the low end");

struct LastCopy {
    RECT area{};
    bool rows_up = false;  // the rows lay bottom row first in memory (kept in that order)
    std::array<uint32_t, 256> palette{};
    uint64_t screen_draws = 0;     // the screen's draw count just after the copy
    std::vector<uint8_t> indices;  // area-sized rows, as drawn; empty: no copy kept
};
LastCopy last;

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using Words = uint64_t __attribute__((vector_size(32)));  // 32 indices

inline void load(Words& w, const uint8_t* p) { std::memcpy(&w, p, sizeof w); }

// The differences of the 32 indices at a and at b.
inline void differences(Words& d, const uint8_t* a, const uint8_t* b) {
    Words x;
    load(d, a);
    load(x, b);
    d ^= x;
}

// The pixels [begin, end) of one row of the copy.
struct Run {
    int begin = 0, end = 0;
    bool empty() const { return end <= begin; }
};

// A run found changed, still to be converted: its new indices from `in`, drawn at (x, y).
struct ChangedRun {
    const uint8_t* in;
    int x, y, count;
};
std::vector<ChangedRun> changed_runs;  // kept to reuse its memory

// One row of a copy over kept indices: `in` the new indices, `kept` the last copy's,
// `width` of them, drawn at (left, y).
class RowCopy {
public:
    RowCopy(const Target& t, const uint8_t* in, uint8_t* kept, int left, int y)
        : t_(t), in_(in), kept_(kept), left_(left), y_(y) {}

    // Takes the differing indices [begin, end) found at `begin` or later; a run stays
    // open across changed blocks and ends at the first unchanged one.
    void add(int begin, int end) {
        if (!run_.empty() && begin <= run_.end) {
            run_.end = std::max(run_.end, end);
            return;
        }
        finish();
        run_ = {begin, end};
    }
    // Keeps the open run's indices, and asks for its screen pixels to convert it later.
    void finish() {
        if (run_.empty()) return;
        const int count = run_.end - run_.begin;
        std::memcpy(kept_ + run_.begin, in_ + run_.begin, size_t(count));
        const int x = left_ + run_.begin;
        kernel::prefetch_rows(pixel_at(t_, x, y_), 0, 1, size_t(count) * sizeof(uint32_t), kernel::Fetch::ToWrite);
        changed_runs.push_back({in_ + run_.begin, x, y_, count});
        run_ = {};
    }

private:
    const Target& t_;
    const uint8_t* in_;
    uint8_t* kept_;
    int left_, y_;
    Run run_;
};

// Where 32 indices at `x` differ (differences `d`): their first and past their last.
inline void add_block(RowCopy& row, int x, const Words& d) {
    int first = 0, last = 3;
    while (d[first] == 0) ++first;
    while (d[last] == 0) --last;
    row.add(x + first * 8 + std::countr_zero(d[first]) / 8, x + last * 8 + 8 - std::countl_zero(d[last]) / 8);
}

// One block of 32 indices at x, compared and taken.
inline void compare_block(RowCopy& row, const uint8_t* in, const uint8_t* kept, int x) {
    Words d;
    differences(d, in + x, kept + x);
    if ((d[0] | d[1] | d[2] | d[3]) != 0) add_block(row, x, d);
    else row.finish();
}

// Compares a row with its kept indices and copies what changed: blocks of 32, two at a
// time while nothing changes; the last block of a row at least 32 wide may overlap the
// one before it, and a narrower row is compared index by index.
void copy_row_changes(RowCopy& row, const uint8_t* in, const uint8_t* kept, int width) {
    if (width < 32) {
        for (int x = 0; x < width; ++x)
            if (in[x] != kept[x]) row.add(x, x + 1);
        row.finish();
        return;
    }
    int x = 0;
    for (; x + 64 <= width; x += 64) {
        Words d0, d1;
        differences(d0, in + x, kept + x);
        differences(d1, in + x + 32, kept + x + 32);
        Words any = d0 | d1;
        if ((any[0] | any[1] | any[2] | any[3]) == 0) {
            row.finish();
            continue;
        }
        compare_block(row, in, kept, x);
        compare_block(row, in, kept, x + 32);
    }
    for (; x + 32 <= width; x += 32) compare_block(row, in, kept, x);
    if (x < width) compare_block(row, in, kept, width - 32);
    row.finish();
}

// A row copied with no kept indices (the first copy here, or something else drew on the
// screen since): converted, and written and marked only from its first to its last pixel
// that differs from what the screen shows, since a page drawn again after another draw
// is mostly unchanged. `in` holds `width` indices, drawn at `screen`, (x, y).
void copy_row_over_screen(const DibFormat& format, const uint8_t* in, int width, uint32_t* screen, int x, int y) {
    static std::vector<uint32_t> row;
    row.resize(size_t(width));
    convert_row(format, in, 0, width, row.data());
    if (std::memcmp(row.data(), screen, size_t(width) * sizeof(uint32_t)) == 0) return;
    int first = 0, last = width - 1;
    while (row[size_t(first)] == screen[first]) ++first;
    while (row[size_t(last)] == screen[last]) --last;
    std::memcpy(screen + first, &row[size_t(first)], size_t(last + 1 - first) * sizeof(uint32_t));
    mark_screen_run_changed(y, x + first, x + last + 1);
}

}  // namespace

void copy_indices_to_screen(const Target& t, const RECT& area, const uint8_t* first, ptrdiff_t step,
                            const DibFormat& format) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    const bool rows_up = step < 0;
    const bool kept = !last.indices.empty() && same_rect(last.area, area) && last.rows_up == rows_up &&
                      last.palette == format.palette && last.screen_draws == screen_draws();
    if (!kept) last.indices.resize(size_t(width) * height);
    changed_runs.clear();
    // Rows in the order they lie in memory, their kept indices in the same order: both
    // are read straight through.
    for (int i = 0; i < height; ++i) {
        const int row = rows_up ? height - 1 - i : i;
        const uint8_t* in = first + row * step;
        uint8_t* indices = &last.indices[size_t(i) * width];
        if (kept) {
            // Most rows of an animation step are unchanged, and one library compare, the
            // fastest there is, passes them.
            if (std::memcmp(in, indices, size_t(width)) == 0) continue;
            RowCopy copy(t, in, indices, area.left, area.top + row);
            copy_row_changes(copy, in, indices, width);
        } else {
            copy_row_over_screen(format, in, width, pixel_at(t, area.left, area.top + row), area.left, area.top + row);
            std::memcpy(indices, in, size_t(width));
        }
    }
    for (const ChangedRun& run : changed_runs) {
        convert_row(format, run.in, 0, run.count, pixel_at(t, run.x, run.y));
        mark_screen_run_changed(run.y, run.x, run.x + run.count);
    }
    last.area = area;
    last.rows_up = rows_up;
    last.palette = format.palette;
    last.screen_draws = screen_draws();
}

}  // namespace gdi
