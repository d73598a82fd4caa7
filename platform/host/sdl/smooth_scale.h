// Bilinear scaling of the 800 x 600 screen to a width x height rectangle, by rows: any
// band of target rows comes out exactly as in a scaling of the whole, so a present can
// redraw only the rows that changed. Pixels are 32-bit with four 8-bit channels in any
// order (source and target in the same format).
#pragma once

#include <cstdint>
#include <vector>

namespace host::sdl {

class SmoothScale {
public:
    SmoothScale(int width, int height);

    // Target rows [top, bottom) (0 is the rectangle's first row) from the screen's pixels
    // (stride in pixels) into target (its first row, pitch in pixels).
    void rows(const uint32_t* screen, int screen_stride, uint32_t* target, int target_pitch, int top, int bottom);

    // The target rows that screen rows [first, end) reach.
    void target_rows(int first, int end, int& top, int& bottom) const;

private:
    struct Tap {
        int at;          // the first of the two source pixels (or rows)
        uint32_t share;  // of the second, 0 to 256
    };
    static std::vector<Tap> taps(int target_length, int source_length);
    void mix_row(const uint32_t* source, uint32_t* out) const;  // across, into a target-wide row
    void mix_down(const uint32_t* upper, const uint32_t* lower, uint32_t* out, uint32_t share) const;

    int width_, height_;
    std::vector<Tap> columns_, lines_;
    std::vector<uint32_t> upper_, lower_;  // source rows scaled across, kept for the next row
    int upper_row_ = -1, lower_row_ = -1;
};

}  // namespace host::sdl
