// Band-limited sample-rate conversion with libsoxr: whole sounds at once (the effects,
// converted once when first played), and the running stream of the synthesiser.
#pragma once

#include <soxr.h>

#include <vector>

namespace winmm {

// The interleaved samples of `channels` channels at from_rate, converted to to_rate.
std::vector<float> resample(const std::vector<float>& samples, int channels, int from_rate, int to_rate);

// A running stereo conversion: each call takes the next input frames and gives the
// output frames ready so far (the filter's delay is constant).
class StereoResampler {
public:
    StereoResampler(double from_rate, double to_rate);
    ~StereoResampler();
    StereoResampler(const StereoResampler&) = delete;
    StereoResampler& operator=(const StereoResampler&) = delete;

    // Appends the frames converted from `frames` input frames to out.
    void convert(const float* stereo, int frames, std::vector<float>& out);
    // Forgets the input so far, as if new.
    void clear();

private:
    soxr_t soxr_ = nullptr;
    double ratio_;
    std::vector<float> buffer_;
};

}  // namespace winmm
