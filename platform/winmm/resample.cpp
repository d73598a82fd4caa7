/*
 * Runs libsoxr in two ways over interleaved float frames, each held to one thread: resample
 * converts a whole sound in one call, while StereoResampler keeps a libsoxr stream open so that
 * filter state carries over from one chunk to the next. The stream's chunks must therefore arrive
 * in playing order, and clear is needed before unrelated input. Lengths passed to libsoxr count
 * frames, so vector sizes are multiplied or divided by the channel count.
 */
#include "winmm/resample.h"

#include <cmath>

namespace winmm {

std::vector<float> resample(const std::vector<float>& samples, int channels, int from_rate, int to_rate) {
    if (from_rate == to_rate || samples.empty()) return samples;
    const size_t in_frames = samples.size() / size_t(channels);
    // Rounded up so the last partial frame has room: 1000 frames from 44100 to 48000 give 1088.4,
    // so 1089. The resize below cuts this to what was really made.
    const size_t out_frames = size_t(std::ceil(double(in_frames) * to_rate / from_rate));
    std::vector<float> out(out_frames * size_t(channels));
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    size_t done = 0;
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = soxr_oneshot(from_rate, to_rate, unsigned(channels), samples.data(), in_frames, nullptr,
                                      out.data(), out_frames, &done, &io, &quality, &runtime);
    if (error) return {};
    out.resize(done * size_t(channels));
    return out;
}

StereoResampler::StereoResampler(double from_rate, double to_rate) : ratio_(to_rate / from_rate) {
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    // Low quality is libsoxr's 16-bit one (over 96 dB), with a delay of under 5 ms.
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_LQ, 0);
    // One thread: the audio thread's own (libsoxr would otherwise wake helper threads).
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error;
    soxr_ = soxr_create(from_rate, to_rate, 2, &error, &io, &quality, &runtime);
}

StereoResampler::~StereoResampler() { soxr_delete(soxr_); }

void StereoResampler::clear() {
    if (soxr_) soxr_clear(soxr_);
}

void StereoResampler::convert(const float* stereo, int frames, std::vector<float>& out) {
    // The spare 16 frames leave room for calls that give slightly more than the ratio: 5120 frames
    // at 0.75 make room for 3856.
    const size_t room = size_t(std::ceil(frames * ratio_)) + 16;
    buffer_.resize(2 * room);
    size_t used = 0, made = 0;
    if (soxr_ && !soxr_process(soxr_, stereo, size_t(frames), &used, buffer_.data(), room, &made)) {
        out.insert(out.end(), buffer_.begin(), buffer_.begin() + long(2 * made));
    }
}

}  // namespace winmm
