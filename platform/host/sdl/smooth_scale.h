// Bilinear scaling of the 800 x 600 screen to a width x height rectangle, by rows: any
// rectangle of target pixels comes out exactly as in a scaling of the whole, so a present
// can redraw only the parts that changed. Pixels are 32-bit with four 8-bit channels in any
// order (source and target in the same format).
#pragma once

#include <cstdint>
#include <vector>

namespace host::sdl {

class SmoothScale {
public:
    SmoothScale(int width, int height);

    // Target pixels [left, right) x [top, bottom) ((0, 0) is the rectangle's first pixel)
    // from the screen's pixels (stride in pixels) into target (its first pixel, pitch in
    // pixels).
    void area(const uint32_t* screen, int screen_stride, uint32_t* target, int target_pitch, int left, int top,
              int right, int bottom);

    // The target rows that screen rows [first, end) reach, and the target columns that
    // screen columns [first, end) reach.
    void target_rows(int first, int end, int& top, int& bottom) const;
    void target_columns(int first, int end, int& left, int& right) const;

private:
    struct Tap {
        int at;          // the first of the two source pixels (or rows)
        uint32_t share;  // of the second, 0 to 256
    };
    // For each source position s (0 to the source's length): the first tap that reads s
    // or later, and the first tap that reads only s or later (its first pixel at s).
    struct Reach {
        std::vector<int> begin, past;
    };
    static std::vector<Tap> taps(int target_length, int source_length);
    static Reach reach(const std::vector<Tap>& taps, int source_length);
    // Across, target columns [left, right) of a target-wide row.
    void mix_row(const uint32_t* source, uint32_t* out, int left, int right) const;
    // Down, `count` pixels.
    static void mix_down(const uint32_t* upper, const uint32_t* lower, uint32_t* out, int count, uint32_t share);

    std::vector<Tap> columns_, lines_;
    Reach column_reach_, line_reach_;
    std::vector<uint32_t> upper_, lower_;  // source rows scaled across, kept for the next row
    int upper_row_ = -1, lower_row_ = -1;
    // Per target column, the weights of its two source pixels, once for each channel.
    std::vector<uint16_t> keep_lanes_, take_lanes_;
};

}  // namespace host::sdl
