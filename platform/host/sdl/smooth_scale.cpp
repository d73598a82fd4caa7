// Bilinear scaling by rows (see smooth_scale.h). Each target pixel samples the source at
// its centre mapped back, between the two nearest source pixels across and down; the
// weights are 8-bit fixed point, two channels per 32-bit multiply.
#include "smooth_scale.h"

#include <algorithm>

#include "host/host.h"

namespace host::sdl {
namespace {

// (256 - share) parts of a and share parts of b, per 8-bit channel.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t share) {
    uint32_t keep = 256 - share;
    uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * share) >> 8) & 0x00FF00FFu;
    uint32_t odd = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * share) & 0xFF00FF00u;
    return even | odd;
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
    : width_(width),
      height_(height),
      columns_(taps(width, screen_width)),
      lines_(taps(height, screen_height)),
      upper_(size_t(std::max(width, 0))),
      lower_(size_t(std::max(width, 0))) {}

// Channel by channel, so that the compiler can do many at once.
void SmoothScale::mix_down(const uint32_t* upper, const uint32_t* lower, uint32_t* out, uint32_t share) const {
    const uint8_t* __restrict a = reinterpret_cast<const uint8_t*>(upper);
    const uint8_t* __restrict b = reinterpret_cast<const uint8_t*>(lower);
    uint8_t* __restrict o = reinterpret_cast<uint8_t*>(out);
    const uint16_t keep = uint16_t(256 - share), take = uint16_t(share);
    const int bytes = width_ * 4;
    for (int i = 0; i < bytes; ++i) o[i] = uint8_t((uint16_t(a[i] * keep) + uint16_t(b[i] * take)) >> 8);
}

void SmoothScale::mix_row(const uint32_t* source, uint32_t* out) const {
    const Tap* columns = columns_.data();
    const int width = width_;
    for (int x = 0; x < width; ++x) out[x] = mix(source[columns[x].at], source[columns[x].at + 1], columns[x].share);
}

void SmoothScale::target_rows(int first, int end, int& top, int& bottom) const {
    // A target row uses source rows at and at + 1: it is reached when they meet [first, end).
    auto reached = [&](const Tap& tap) { return tap.at + 1 >= first && tap.at < end; };
    auto begin = std::find_if(lines_.begin(), lines_.end(), reached);
    auto past = std::find_if(lines_.rbegin(), lines_.rend(), reached).base();
    top = int(begin - lines_.begin());
    bottom = std::max(top, int(past - lines_.begin()));
}

void SmoothScale::rows(const uint32_t* screen, int screen_stride, uint32_t* target, int target_pitch, int top,
                       int bottom) {
    upper_row_ = lower_row_ = -1;
    for (int y = top; y < bottom; ++y) {
        const Tap& line = lines_[size_t(y)];
        if (upper_row_ != line.at) {
            if (lower_row_ == line.at) {
                std::swap(upper_, lower_);
                upper_row_ = lower_row_;
            } else {
                mix_row(screen + size_t(line.at) * screen_stride, upper_.data());
                upper_row_ = line.at;
            }
            lower_row_ = -1;
        }
        if (lower_row_ != line.at + 1) {
            mix_row(screen + size_t(line.at + 1) * screen_stride, lower_.data());
            lower_row_ = line.at + 1;
        }
        mix_down(upper_.data(), lower_.data(), target + size_t(y) * target_pitch, line.share);
    }
}

}  // namespace host::sdl
