// Bilinear scaling by rows (see smooth_scale.h). Each target pixel samples the source at
// its centre mapped back, between the two nearest source pixels across and down; the
// weights are 8-bit fixed point, the channels of a pixel mixed at once in 16-bit lanes.
#include "smooth_scale.h"

#include <algorithm>
#include <cstring>

#include "host/host.h"
#include "kernel/prefetch.h"

namespace host::sdl {
namespace {

using PixelLanes = uint16_t __attribute__((vector_size(8)));   // one pixel's channels, widened
using PixelBytes = uint8_t __attribute__((vector_size(4)));
using QuadLanes = uint16_t __attribute__((vector_size(32)));   // four pixels' channels, widened
using QuadBytes = uint8_t __attribute__((vector_size(16)));

// `Bytes`-sized runs of pixels from a and b, each channel (a * keep + b * take) / 256
// (at most 255 * 256: no lane overflows).
template <typename Bytes, typename Lanes>
inline void mix_pixels(const uint32_t* a, const uint32_t* b, uint32_t* out, const Lanes& keep, const Lanes& take) {
    Bytes x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    Lanes sum = __builtin_convertvector(x, Lanes) * keep + __builtin_convertvector(y, Lanes) * take;
    Bytes mixed = __builtin_convertvector(sum >> 8, Bytes);
    std::memcpy(out, &mixed, sizeof mixed);
}

}  // namespace

std::vector<SmoothScale::Tap> SmoothScale::taps(int target_length, int source_length) {
    std::vector<Tap> result(size_t(std::max(target_length, 0)));
    for (int i = 0; i < target_length; ++i) {
        // The centre of target pixel i in source pixels, in 1/256ths, from the first centre.
        long long at = ((2LL * i + 1) * source_length * 256 / (2LL * target_length)) - 128;
        at = std::clamp<long long>(at, 0, (source_length - 1) * 256LL);
        int whole = int(at >> 8);
        uint32_t share = uint32_t(at & 255);
        if (whole >= source_length - 1) {
            whole = source_length - 2;
            share = 256;
        }
        result[size_t(i)] = {whole, share};
    }
    return result;
}

SmoothScale::SmoothScale(int width, int height)
    : columns_(taps(width, screen_width)),
      lines_(taps(height, screen_height)),
      upper_(size_t(std::max(width, 0))),
      lower_(size_t(std::max(width, 0))) {
    for (const Tap& column : columns_) {
        keep_lanes_.insert(keep_lanes_.end(), 4, uint16_t(256 - column.share));
        take_lanes_.insert(take_lanes_.end(), 4, uint16_t(column.share));
    }
}

// Four pixels at a time, then one at a time.
void SmoothScale::mix_down(const uint32_t* upper, const uint32_t* lower, uint32_t* out, int count, uint32_t share) {
    const uint16_t keep = uint16_t(256 - share), take = uint16_t(share);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        mix_pixels<QuadBytes>(upper + i, lower + i, out + i, QuadLanes{} + keep, QuadLanes{} + take);
    for (; i < count; ++i)
        mix_pixels<PixelBytes>(upper + i, lower + i, out + i, PixelLanes{} + keep, PixelLanes{} + take);
}

// Four target pixels at a time, then one at a time: their left and right source pixels
// gathered, then mixed with each column's weights.
void SmoothScale::mix_row(const uint32_t* source, uint32_t* out, int left, int right) const {
    const Tap* c = columns_.data();
    int x = left;
    for (; x + 4 <= right; x += 4) {
        const uint32_t lefts[4] = {source[c[x].at], source[c[x + 1].at], source[c[x + 2].at], source[c[x + 3].at]};
        const uint32_t rights[4] = {source[c[x].at + 1], source[c[x + 1].at + 1], source[c[x + 2].at + 1],
                                    source[c[x + 3].at + 1]};
        QuadLanes keep, take;
        std::memcpy(&keep, &keep_lanes_[size_t(x) * 4], sizeof keep);
        std::memcpy(&take, &take_lanes_[size_t(x) * 4], sizeof take);
        mix_pixels<QuadBytes>(lefts, rights, out + x, keep, take);
    }
    for (; x < right; ++x) {
        const uint16_t keep = uint16_t(256 - c[x].share), take = uint16_t(c[x].share);
        mix_pixels<PixelBytes>(source + c[x].at, source + c[x].at + 1, out + x, PixelLanes{} + keep, PixelLanes{} + take);
    }
}

// The taps that source [first, end) reaches: a tap uses the source at and at + 1, and
// `at` never decreases along the taps.
void SmoothScale::reached(const std::vector<Tap>& taps, int first, int end, int& begin, int& past) {
    auto from = std::partition_point(taps.begin(), taps.end(), [&](const Tap& tap) { return tap.at + 1 < first; });
    auto to = std::partition_point(from, taps.end(), [&](const Tap& tap) { return tap.at < end; });
    begin = int(from - taps.begin());
    past = int(to - taps.begin());
}

void SmoothScale::target_rows(int first, int end, int& top, int& bottom) const {
    reached(lines_, first, end, top, bottom);
}

void SmoothScale::target_columns(int first, int end, int& left, int& right) const {
    reached(columns_, first, end, left, right);
}

void SmoothScale::area(const uint32_t* screen, int screen_stride, uint32_t* target, int target_pitch, int left,
                       int top, int right, int bottom) {
    upper_row_ = lower_row_ = -1;
    if (bottom <= top || right <= left) return;
    // The rows it reads and writes, asked for at once (see kernel/prefetch.h).
    const int first_row = lines_[size_t(top)].at, first_column = columns_[size_t(left)].at;
    kernel::prefetch_rows(screen + size_t(first_row) * screen_stride + first_column,
                          ptrdiff_t(screen_stride) * 4, lines_[size_t(bottom - 1)].at + 2 - first_row,
                          size_t(columns_[size_t(right - 1)].at + 2 - first_column) * 4, kernel::Fetch::ToRead);
    kernel::prefetch_rows(target + size_t(top) * target_pitch + left, ptrdiff_t(target_pitch) * 4, bottom - top,
                          size_t(right - left) * 4, kernel::Fetch::ToWrite);
    for (int y = top; y < bottom; ++y) {
        const Tap& line = lines_[size_t(y)];
        if (upper_row_ != line.at) {
            if (lower_row_ == line.at) {
                std::swap(upper_, lower_);
                upper_row_ = lower_row_;
            } else {
                mix_row(screen + size_t(line.at) * screen_stride, upper_.data(), left, right);
                upper_row_ = line.at;
            }
            lower_row_ = -1;
        }
        if (lower_row_ != line.at + 1) {
            mix_row(screen + size_t(line.at + 1) * screen_stride, lower_.data(), left, right);
            lower_row_ = line.at + 1;
        }
        mix_down(upper_.data() + left, lower_.data() + left, target + size_t(y) * target_pitch + left, right - left,
                 line.share);
    }
}

}  // namespace host::sdl
